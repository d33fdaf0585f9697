#include "examcountdown/ui/photo_loader.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <memory>

namespace examcountdown {

PhotoLoader::PhotoLoader(QObject* parent) : QObject(parent) { pool_.setMaxThreadCount(1); }

PhotoLoader::~PhotoLoader() { pool_.waitForDone(); }

void PhotoLoader::request(std::filesystem::path file, SizeFor sizeFor,
                          std::function<void(DecodedPhoto)> done) {
  const quint64 generation = ++generation_;
  ++pending_;
  pool_.start([this, file = std::move(file), sizeFor = std::move(sizeFor), done = std::move(done),
               generation] {
    auto photo = std::make_shared<DecodedPhoto>(decodePictureFor(file, sizeFor));
    QMetaObject::invokeMethod(
        this,
        [this, photo, done, generation] {
          --pending_;
          if (generation == generation_) done(std::move(*photo));
        },
        Qt::QueuedConnection);
  });
}

void PhotoLoader::run(std::function<void()> work, std::function<void()> done) {
  ++pending_;
  pool_.start([this, work = std::move(work), done = std::move(done)] {
    work();
    QMetaObject::invokeMethod(
        this,
        [this, done] {
          --pending_;
          done();
        },
        Qt::QueuedConnection);
  });
}

void PhotoLoader::waitForIdle() {
  while (pending_ > 0) {
    pool_.waitForDone();
    QCoreApplication::sendPostedEvents(this);
  }
}

}  // namespace examcountdown
