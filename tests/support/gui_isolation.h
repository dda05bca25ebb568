#pragma once
// The GUI test program's listener: every test starts from the program's state at start-up, as
// under CTest's one process per test, so the program passes whole in any order (--gtest_shuffle).
//
// Before each test: a settings folder of its own (Qt's settings, the configuration folder).
// After each test: the windows it left (frames, boxes, dialogs) closed and freed, the posted work
// run, the modal counter, back handlers, form instances and the frame's input filter gone, every
// hook, opener and port the screens install back as it was, the title and wait screens' flags
// cleared, the developer switches off and the game's state reset (test_isolation.h). After each
// suite: the picture caches emptied (a suite may load its pictures once, in SetUpTestSuite).
#include <gtest/gtest.h>

#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

#include "support/temp_folder.h"
#include "support/test_isolation.h"

namespace kvr::test {

class GuiIsolation : public ::testing::EmptyTestEventListener {
  public:
    // Takes the state to return to: call once QApplication stands and the program's start-up
    // (fonts, translations) is done.
    GuiIsolation();
    ~GuiIsolation() override;

    void OnTestStart(const ::testing::TestInfo&) override;
    void OnTestEnd(const ::testing::TestInfo&) override;
    void OnTestSuiteEnd(const ::testing::TestSuite&) override;

  private:
    struct Saved;
    void closeLeftWindows();

    GameStateReset game_;
    std::unique_ptr<Saved> saved_;
    std::vector<QPointer<QWidget>> windowsAtStart_;
    std::unique_ptr<TempFolder> settings_;
};

}  // namespace kvr::test
