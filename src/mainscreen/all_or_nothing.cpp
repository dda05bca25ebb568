/*
 * Runs a step on the world so that it either completes or is undone. runPress keeps a copy of the
 * world, the generator's seed and a staging of files, and puts them back or discards them when the
 * step raises. Two function-level statics carry the state shared between calls: whether a press
 * runs, and the first error an event handler handed over. Such an error is raised again either
 * where a nested loop returns or at the end of the step.
 */
#include "mainscreen/all_or_nothing.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <utility>

#include "core/random.h"
#include "core/system_errors.h"
#include "mainscreen/saved_game.h"
#include "world/io/staged_files.h"

namespace kvr {
namespace {

bool& pressRunning() {
    static bool running = false;
    return running;
}

std::exception_ptr& keptError() {
    static std::exception_ptr error;
    return error;
}

// Must be called while an exception is being handled: the bare throw raises that one again to
// learn its type, and with none active the program would terminate.
std::string currentErrorText() {
    try {
        throw;
    } catch (const std::exception& e) {
        // The platform's words for a failed conversion are said in Czech, like every other cause.
        if (std::string czech = conversionErrorInCzech(e.what()); !czech.empty()) return czech;
        return e.what();
    } catch (...) {
        return "Neznámá chyba";
    }
}

}  // namespace

std::string undonePressText(PressKind kind) {
    switch (kind) {
        case PressKind::seasonEnd:
            return "Hru nelze posunout dál, protože při zpracování konce sezóny nastala chyba; nic se "
                   "nezměnilo a hra je taková, jaká byla před stisknutím tlačítka.";
        case PressKind::simulation:
            return "Simulaci nelze provést, protože při ní nastala chyba; nic se nezměnilo a hra je taková, "
                   "jaká byla před jejím spuštěním.";
        case PressKind::teamSwitch:
            return "Tým nelze změnit, protože při změně nastala chyba; nic se nezměnilo a hra je taková, "
                   "jaká "
                   "byla předtím.";
        case PressKind::days:
            break;
    }
    return "Hru nelze posunout dál, protože při zpracování dne nastala chyba; nic se nezměnilo a hra je "
           "taková, jaká byla před stisknutím tlačítka.";
}

bool pressInProgress() {
    return pressRunning();
}

void keepPressError(std::exception_ptr error) {
    if (pressRunning() && !keptError()) keptError() = std::move(error);
}

void raiseKeptPressError() {
    // The slot is emptied before the error is raised, so the same error cannot be raised a second
    // time.
    if (std::exception_ptr error = std::exchange(keptError(), nullptr)) std::rethrow_exception(error);
}

void runPress(World& w, PressKind kind, const std::function<void()>& step) {
    // A nested step takes no copy of its own. Its error passes straight through to the outer
    // press.
    if (pressRunning()) {
        step();
        return;
    }
    std::unique_ptr<World> before;
    try {
        before = std::make_unique<World>(w);
    } catch (...) {
        // Nothing has run yet: the game is as it was.
        throw UndonePress(undonePressText(kind), currentErrorText());
    }
    const uint32_t seed = rng().seed();
    FileStaging staged;
    pressRunning() = true;
    keptError() = nullptr;
    try {
        step();
        // A handler's error that no nested loop raised on its way out is still the press's.
        raiseKeptPressError();
    } catch (...) {
        // The flag and the kept error are cleared first, so that nothing below counts as part of
        // the press and the next press starts clean.
        pressRunning() = false;
        keptError() = nullptr;
        const std::string cause = currentErrorText();
        // Pictures the screens decoded during the press must not pass for the restored ones.
        const uint64_t shownPictures = w.pictures.generation;
        w = std::move(*before);
        // The number ends above both: with 5 in the copy and 8 reached during the press it becomes
        // 9, so pictures cached under either number no longer match.
        w.pictures.generation = std::max(shownPictures, w.pictures.generation) + 1;
        rng().setSeed(seed);
        staged.discard();
        throw UndonePress(undonePressText(kind), cause);
    }
    pressRunning() = false;
    // The step has succeeded by now, so a file that cannot be placed is reported and the world
    // stays advanced.
    for (const FileStaging::Failure& f : staged.commit()) showSaveNotPlaced(f.path, f.code);
}

}  // namespace kvr
