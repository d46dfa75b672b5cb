/*
 * Rasterizes queued images into surfaces and holds them by key until a caller takes them.
 * restart() sets the wanted keys, queue and byte budget; then either the thread in run() or
 * repeated calls to work_one() move jobs from m_jobs to m_ready, and take() hands a surface over.
 * The shared state is guarded by m_mutex, which make() releases while it draws. An image finished
 * after its key stopped being wanted is freed, not stored.
 */
#include "platform/sdl/raster_worker.hpp"

#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

#include "platform/sdl/web/svg_slices.hpp"

namespace ml {

#if ML_RASTER_THREAD
// m_thread is the last member declared, so the mutex, conditions and queue exist before run()
// first uses them.
raster_worker::raster_worker() : m_thread([this] { run(); }) {}
#else
raster_worker::raster_worker() : m_slices(std::make_unique<svg_slices>()) {}
#endif

raster_worker::~raster_worker()
{
    {
        // Set under the lock, so the worker cannot miss the stop between testing its condition and
        // falling asleep.
        std::lock_guard lock(m_mutex);
        m_stop = true;
        m_jobs.clear();
    }
    m_wake.notify_all();
#if ML_RASTER_THREAD
    // An image being drawn is finished first; after the join nothing else touches m_ready, so
    // drop_ready() needs no lock.
    m_thread.join();
#else
    m_slices->clear();
#endif
    drop_ready();
}

bool raster_worker::being_sliced([[maybe_unused]] const key& id) const
{
#if ML_RASTER_THREAD
    return false;
#else
    return m_slicing && m_slicing->id == id;
#endif
}

void raster_worker::drop_ready()
{
    for (auto& [k, s] : m_ready) {
        SDL_FreeSurface(s);
    }
    m_ready.clear();
    m_ready_bytes = 0;
}

void raster_worker::restart(std::vector<job> jobs, std::size_t budget_bytes)
{
    {
        std::lock_guard lock(m_mutex);
        m_wanted.clear();
        for (const job& j : jobs) {
            m_wanted.insert(j.id);
        }
        for (auto it = m_ready.begin(); it != m_ready.end();) {
            if (m_wanted.count(it->first) == 0) {
                // The size is read from the surface, so it must be subtracted before the surface
                // is freed.
                m_ready_bytes -= static_cast<std::size_t>(it->second->pitch) * static_cast<std::size_t>(it->second->h);
                SDL_FreeSurface(it->second);
                it = m_ready.erase(it);
            } else {
                ++it;
            }
        }
#if !ML_RASTER_THREAD
        // A half-made image can be abandoned here, whereas one the thread is drawing runs to its
        // end and is dropped in make().
        if (m_slicing && m_wanted.count(m_slicing->id) == 0) {
            m_slices->clear();
            m_slicing.reset();
        }
#endif
        m_jobs.clear();
        for (job& j : jobs) {
            // One being drawn now is kept when done: queued again it would be drawn twice.
            if (m_ready.count(j.id) == 0 && m_drawing != j.id && !being_sliced(j.id)) {
                m_jobs.push_back(std::move(j));
            }
        }
        m_budget = budget_bytes;
    }
    m_wake.notify_all();
}

SDL_Surface* raster_worker::take(const key& id)
{
    std::unique_lock lock(m_mutex);
    // Drawing it twice would cost more than waiting for the rest of it.
    m_done.wait(lock, [&] { return m_drawing != id; });
#if !ML_RASTER_THREAD
    if (being_sliced(id)) {
        // A billion milliseconds is over eleven days, so in practice this one call runs the image
        // to its end.
        m_slices->step(1e9);
        finish_slicing();
    }
#endif
    // Whatever the outcome, the caller now has or makes this image, so a later copy must not be
    // kept.
    m_wanted.erase(id);
    const auto it = m_ready.find(id);
    if (it == m_ready.end()) {
        // Not started yet: the caller draws it now, so skip it here.
        std::erase_if(m_jobs, [&](const job& j) { return j.id == id; });
        return nullptr;
    }
    SDL_Surface* s = it->second;
    m_ready_bytes -= static_cast<std::size_t>(s->pitch) * static_cast<std::size_t>(s->h);
    m_ready.erase(it);
    // The bytes given up may bring the total back under the budget, which lets a paused worker go
    // on.
    m_wake.notify_all();
    return s;
}

bool raster_worker::ready(const key& id)
{
    std::lock_guard lock(m_mutex);
    return m_ready.count(id) != 0;
}

void raster_worker::run()
{
    std::unique_lock lock(m_mutex);
    while (true) {
        // The budget is tested before a job starts, so the last image may overshoot: with a budget
        // of 4,000,000 and images of pitch 3200 and height 600 (1,920,000 bytes), a third starts
        // at 3,840,000 and ends at 5,760,000.
        m_wake.wait(lock, [this] { return m_stop || (!m_jobs.empty() && m_ready_bytes < m_budget); });
        if (m_stop) {
            return;
        }
        // A copy, because restart() may clear the queue while make() draws without the lock.
        const job j = m_jobs.front();
        m_jobs.pop_front();
        make(j, lock);
    }
}

void raster_worker::make(const job& j, std::unique_lock<std::mutex>& lock)
{
    // Set before unlocking, so that restart() does not queue this job again and take() knows to
    // wait for it.
    m_drawing = j.id;
    lock.unlock();
    SDL_Surface* s = nullptr;
    const Uint64 t0 = SDL_GetPerformanceCounter();
    if (j.path.ends_with(".svg")) {
        // SDL_image's own rasterizer, built for speed here: the same pixels in about four fifths of the time.
        s = svg_slices::whole(j.path, j.width, j.height);
    } else if (SDL_RWops* rw = SDL_RWFromFile(j.path.c_str(), "rb")) {
        s = IMG_LoadSizedSVG_RW(rw, j.width, j.height);
        SDL_RWclose(rw);
    }
    if (std::getenv("ML_TRACE_RASTER") != nullptr) {
        std::fprintf(stderr, "ahead %s %dx%d %.1f ms\n", j.path.c_str(), j.width, j.height,
                     1000.0 * static_cast<double>(SDL_GetPerformanceCounter() - t0) / static_cast<double>(SDL_GetPerformanceFrequency()));
    }
    lock.lock();
    m_drawing.reset();
    // Waiters wake only once the lock is released, and by then the surface below has been stored
    // or freed.
    m_done.notify_all();
    if (s == nullptr) {
        return;
    }
    // The key holds the pixel size, so an image drawn for an older window size is never taken.
    const bool wanted = m_ready.count(j.id) == 0 && m_wanted.count(j.id) != 0;
    if (wanted) {
        m_ready[j.id] = s;
        m_ready_bytes += static_cast<std::size_t>(s->pitch) * static_cast<std::size_t>(s->h);
    } else {
        SDL_FreeSurface(s);
    }
}

bool raster_worker::work_one()
{
#if ML_RASTER_THREAD
    return false;
#else
    // A slice of a frame at 60 a second: the page's own work and the frame's drawing fit beside it.
    constexpr double slice_ms = 6;
    std::unique_lock lock(m_mutex);
    if (!m_slicing) {
        if (m_jobs.empty() || m_ready_bytes >= m_budget) {
            return false;
        }
        job j = m_jobs.front();
        m_jobs.pop_front();
        if (!j.path.ends_with(".svg")) {
            make(j, lock);
            return true;
        }
        const Uint64 t0 = SDL_GetPerformanceCounter();
        // A job that cannot start is dropped, and take() then returns null for it; true lets the
        // caller go on to the next.
        if (!m_slices->start(j.path, j.width, j.height)) {
            return true;
        }
        m_slicing = std::move(j);
        m_slice_started = t0;
    }
    if (m_slices->step(slice_ms)) {
        finish_slicing();
    }
    return true;
#endif
}

#if !ML_RASTER_THREAD
void raster_worker::finish_slicing()
{
    SDL_Surface* s = m_slices->take();
    m_slices->clear();
    const job j = std::move(*m_slicing);
    m_slicing.reset();
    if (std::getenv("ML_TRACE_RASTER") != nullptr) {
        std::fprintf(stderr, "ahead %s %dx%d %.1f ms since begun\n", j.path.c_str(), j.width, j.height,
                     1000.0 * static_cast<double>(SDL_GetPerformanceCounter() - m_slice_started) / static_cast<double>(SDL_GetPerformanceFrequency()));
    }
    if (s == nullptr) {
        return;
    }
    // As in make(): storing over an existing entry would leak its surface, and an unwanted one
    // would use up budget.
    if (m_ready.count(j.id) == 0 && m_wanted.count(j.id) != 0) {
        m_ready[j.id] = s;
        m_ready_bytes += static_cast<std::size_t>(s->pitch) * static_cast<std::size_t>(s->h);
    } else {
        SDL_FreeSurface(s);
    }
}
#endif

} // namespace ml
