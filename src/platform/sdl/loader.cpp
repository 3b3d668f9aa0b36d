// The loader thread: pictures the game will need later are decoded on the other core while the
// program starts and the title runs; textures are still made on the drawing thread.
#include <SDL_image.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/sdl/image_table.h"

namespace Ostrel::Platform::Sdl {

Decoding::~Decoding() {
  if (surface) SDL_FreeSurface(surface);
}

namespace {

struct Loader {
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<std::shared_ptr<Decoding>> queue;
  std::thread worker;
  bool stopping = false;
};

Loader& loader() {
  static Loader l;
  return l;
}

void work() {
  auto& l = loader();
  std::unique_lock lock(l.mutex);
  for (;;) {
    l.changed.wait(lock, [&] { return l.stopping || !l.queue.empty(); });
    if (l.stopping) return;
    const std::shared_ptr<Decoding> job = l.queue.front();
    l.queue.pop_front();
    lock.unlock();
    SDL_Surface* surface = IMG_Load(job->path.c_str());
    lock.lock();
    job->surface = surface;
    job->done = true;
    l.changed.notify_all();
  }
}

}  // namespace

std::shared_ptr<Decoding> decodeLater(const std::string& path) {
  auto& l = loader();
  auto job = std::make_shared<Decoding>();
  job->path = path;
  job->queued = true;
  const std::lock_guard lock(l.mutex);
  l.queue.push_back(job);
  if (!l.worker.joinable()) {
    l.stopping = false;
    l.worker = std::thread(work);
  }
  l.changed.notify_all();
  return job;
}

SDL_Surface* takeDecoded(Decoding& job) {
  auto& l = loader();
  std::unique_lock lock(l.mutex);
  if (!job.done) {
    const auto queued = std::find_if(l.queue.begin(), l.queue.end(),
                                     [&](const std::shared_ptr<Decoding>& j) { return j.get() == &job; });
    if (queued != l.queue.end() || !job.queued || !l.worker.joinable()) {
      // Not started yet (or no loader any more): decoded here and now, not behind the others.
      if (queued != l.queue.end()) l.queue.erase(queued);
      lock.unlock();
      SDL_Surface* surface = IMG_Load(job.path.c_str());
      lock.lock();
      job.surface = surface;
      job.done = true;
    }
    l.changed.wait(lock, [&] { return job.done; });
  }
  SDL_Surface* surface = job.surface;
  job.surface = nullptr;
  return surface;
}

void stopLoader() {
  auto& l = loader();
  {
    const std::lock_guard lock(l.mutex);
    l.stopping = true;
    l.changed.notify_all();
  }
  if (l.worker.joinable()) l.worker.join();
  const std::lock_guard lock(l.mutex);
  l.queue.clear();
  l.stopping = false;
}

}  // namespace Ostrel::Platform::Sdl
