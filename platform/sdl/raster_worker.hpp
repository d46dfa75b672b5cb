#pragma once

#include <SDL.h>

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace ml {

// Without threads (a browser page without particular server headers) the same
// work is done a few milliseconds at a time by work_one(), between frames; such
// a build defines ML_RASTER_THREAD as 0 (cmake/web.cmake).
#ifndef ML_RASTER_THREAD
#define ML_RASTER_THREAD 1
#endif

class svg_slices;

// Rasterizes SVG images ahead of need on a thread of its own, so that a new
// backdrop or portrait appears on the tap that calls for it without a stall.
// Only pixels are made here; textures stay on the drawing thread.
class raster_worker {
public:
    // sprite, image, width in pixels; a picture for beyond the scene is its file, image -1
    using key = std::tuple<std::string, int, int>;
    struct job {
        key id;
        std::string path;
        int width = 0;
        int height = 0;
    };

    raster_worker();
    ~raster_worker();
    raster_worker(const raster_worker&) = delete;
    raster_worker& operator=(const raster_worker&) = delete;

    // Works through these jobs instead, in order, stopping once `budget_bytes` of
    // pixels wait unused. What is ready for one of them is kept; the rest is dropped.
    void restart(std::vector<job> jobs, std::size_t budget_bytes);
    // The finished image for a key, now owned by the caller; null if not started
    // yet (it is then taken off the queue). One being drawn right now is waited for.
    SDL_Surface* take(const key& id);
    // Whether the image for a key is finished and waits to be taken.
    bool ready(const key& id);
    // Where there is no thread: rasterizes a few milliseconds' worth of the
    // queued images now; false if there was nothing to do. Elsewhere it does nothing.
    bool work_one();

private:
    void run();
    // Makes the image of a job and keeps it if it is still wanted (the lock is not held meanwhile).
    void make(const job& j, std::unique_lock<std::mutex>& lock);
    void drop_ready();
    bool being_sliced(const key& id) const;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<job> m_jobs;
    std::map<key, SDL_Surface*> m_ready;
    std::optional<key> m_drawing; // the job the thread works on now
    std::condition_variable m_done;
    std::set<key> m_wanted; // the jobs of the last restart: an image finished for another is dropped
    std::size_t m_ready_bytes = 0;
    std::size_t m_budget = 0;
    bool m_stop = false;
#if ML_RASTER_THREAD
    std::thread m_thread;
#else
    // The image being made band by band, and its job.
    std::unique_ptr<svg_slices> m_slices;
    std::optional<job> m_slicing;
    Uint64 m_slice_started = 0;
    void finish_slicing();
#endif
};

} // namespace ml
