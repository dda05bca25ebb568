/*
 * Keeps one loader for the whole program and runs it on request; with none installed it reports
 * 100 percent and returns a default result.
 */
#include "world/io/load_hook.h"

namespace kvr {
namespace {

WorldLoader& installedLoader() {
    static WorldLoader loader;
    return loader;
}

}  // namespace

void setWorldLoader(WorldLoader loader) {
    installedLoader() = std::move(loader);
}

WorldLoadResult runWorldLoader(const WorldLoadProgress& progress) {
    if (installedLoader()) return installedLoader()(progress);
    if (progress) progress(100);
    return {};
}

}  // namespace kvr
