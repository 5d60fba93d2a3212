/*
 * Bakes jobs on several threads, then brings a folder in line with the resulting files. The
 * workers share one counter that deals out jobs and one mutex that guards the batch and the
 * progress stream. A manifest in the folder carries the list of published paths from one publish
 * to the next.
 */
#include "bake/oven.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <ostream>
#include <set>
#include <thread>

#include "bake/art/xml.h"
#include "bake/files.h"

namespace vantrel::bake {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

Batch run_jobs(const std::vector<Job>& jobs, const Cache& cache, unsigned threads, std::ostream& progress) {
    Batch batch;
    std::mutex mutex;
    std::atomic<std::size_t> next = 0, done = 0;
    std::chrono::steady_clock::time_point next_report;

    const auto report_baked = [&](const Job& job) {
        const std::lock_guard lock(mutex);
        ++batch.baked;
        const auto now = std::chrono::steady_clock::now();
        if (now < next_report) return;
        next_report = now + 1s;
        progress << "[" << done + 1 << "/" << jobs.size() << "] Baked " << job.name << std::endl;
    };
    const auto work = [&] {
        for (std::size_t index = next++; index < jobs.size(); index = next++, ++done) {
            const Job& job = jobs[index];
            try {
                // No lock is held during the fetch: report_baked takes the same mutex, which a
                // thread can't lock twice.
                Files files = cache.fetch(job, [&] { report_baked(job); });
                const std::lock_guard lock(mutex);
                batch.files.merge(files);
            } catch (const std::exception& error) {
                const std::lock_guard lock(mutex);
                batch.errors.push_back(job.name + ": " + error.what());
            }
        }
    };

    std::vector<std::jthread> workers;
    while (workers.size() < std::max(threads, 1u)) workers.emplace_back(work);
    // Clearing joins the threads, so the batch is finished before it is sorted. Errors arrive in
    // whatever order the threads hit them.
    workers.clear();
    std::ranges::sort(batch.errors);
    return batch;
}

void publish(const Files& files, const fs::path& folder, bool complete) {
    const fs::path manifest = folder / ".baked";
    std::set<std::string> paths;
    for (const auto& [path, bytes] : files) {
        paths.insert(path);
        if (!fs::exists(folder / path) || read_file(folder / path) != bytes) write_file(folder / path, bytes);
    }
    // If the manifest lists a and b and the files are b and c, a complete call removes a and
    // records b and c. A partial one removes nothing and records all three.
    for (const std::string& path : split(fs::exists(manifest) ? read_file(manifest) : "", "\n")) {
        if (!complete) paths.insert(path);
        if (!paths.contains(path)) fs::remove(folder / path);
    }
    std::string lines;
    for (const std::string& path : paths) lines += path + '\n';
    write_file(manifest, lines);
}

}  // namespace vantrel::bake
