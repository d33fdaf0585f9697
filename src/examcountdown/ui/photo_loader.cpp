#include "examcountdown/ui/photo_loader.h"

#include <QCoreApplication>
#include <memory>

#include "qtcommon/window_thread.h"

namespace examcountdown {

PhotoLoader::PhotoLoader(QObject* parent)
    : QObject(parent), pool_(std::make_unique<QThreadPool>()), alive_(std::make_shared<bool>(true)) {
  pool_->setMaxThreadCount(1);
}

PhotoLoader::~PhotoLoader() {
  *alive_ = false;
  // A photo read that waits on a server that stopped answering must not hold the program's
  // exit: the worker is left to the system, and what it brings back is dropped.
  if (pool_->activeThreadCount() > 0) {
    pool_->setExpiryTimeout(0);
    (void)pool_.release();
  }
}

void PhotoLoader::request(std::filesystem::path file, SizeFor sizeFor,
                          std::function<void(DecodedPhoto)> done) {
  const quint64 generation = ++generation_;
  ++pending_;
  pool_->start([this, alive = alive_, file = std::move(file), sizeFor = std::move(sizeFor),
                done = std::move(done), generation] {
    auto photo = std::make_shared<DecodedPhoto>(decodePictureFor(file, sizeFor));
    qtcommon::postToWindowThread([this, alive, photo, done, generation] {
      if (!*alive) return;
      --pending_;
      if (generation == generation_) done(std::move(*photo));
    });
  });
}

void PhotoLoader::run(std::function<void()> work, std::function<void()> done) {
  ++pending_;
  pool_->start([this, alive = alive_, work = std::move(work), done = std::move(done)] {
    work();
    qtcommon::postToWindowThread([this, alive, done] {
      if (!*alive) return;
      --pending_;
      done();
    });
  });
}

void PhotoLoader::waitForIdle() {
  while (pending_ > 0) {
    pool_->waitForDone();
    QCoreApplication::sendPostedEvents();
  }
}

}  // namespace examcountdown
