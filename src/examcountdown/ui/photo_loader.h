#pragma once
// Photos are read and decoded away from the window thread (a photo folder may lie on a slow or
// removed disk); the result comes back on the window thread. Only the newest request's result
// is delivered: a photo asked for earlier and finished later is dropped. Destroying the loader
// never waits for a read that hangs.
#include <QObject>
#include <QThreadPool>
#include <filesystem>
#include <functional>
#include <memory>

#include "examcountdown/photos.h"
#include "examcountdown/scene.h"

namespace examcountdown {

class PhotoLoader : public QObject {
 public:
  explicit PhotoLoader(QObject* parent = nullptr);
  ~PhotoLoader() override;

  // `sizeFor` turns the photo's own size into its shown size; it runs on the worker.
  using SizeFor = std::function<QSize(QSize)>;
  void request(std::filesystem::path file, SizeFor sizeFor, std::function<void(DecodedPhoto)> done);
  // Work of any kind off the window thread, with its result delivered like a photo's.
  void run(std::function<void()> work, std::function<void()> done);
  bool busy() const { return pending_ > 0; }
  // Tests: waits for the worker and delivers what it finished.
  void waitForIdle();

 private:
  std::unique_ptr<QThreadPool> pool_;
  std::shared_ptr<bool> alive_;  // read and written on the window thread only
  quint64 generation_ = 0;
  int pending_ = 0;
};

}  // namespace examcountdown
