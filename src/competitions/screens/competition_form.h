#pragma once
// What the competition screens share: a full screen in the frame's content panel with its
// background, fixed controls made from one table, the back button and the right click as the only
// ways out, and small makers of list grids and page toggles. Every handler runs guarded, so an
// error in the game's data shows the program's error box instead of leaving a Qt handler.
#include <QPointer>
#include <QString>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "match/round_layout.h"
#include "ui/controls/control_factory.h"
#include "ui/controls/control_registry.h"
#include "ui/frame/base_form.h"

namespace kvr {

class PictureBox;
class TMyGrid;
class TToggle;

class TCompetitionForm : public TBaseForm {
    Q_OBJECT
  public:
    TCompetitionForm(QWidget* parent, const char* objectName, std::span<const ControlRow> controls);
    ~TCompetitionForm() override;

    PictureBox* pozadi = nullptr;
    template <typename T>
    T* get(const char* name) const {
        return findChild<T*>(name, Qt::FindDirectChildrenOnly);
    }
    // The back button and the right click: the one close the form accepts.
    void goBack();
    // Runs the action when the fixed label or button of that name is clicked.
    void onClick(const char* name, std::function<void()> action);
    // Runs an action of the screen; an error becomes the program's error box.
    static void guarded(const std::function<void()>& action);

  protected:
    // Builds the screen's content (once, at its first show).
    virtual void formShow() = 0;
    // Run once the close is accepted, before the run-time controls go.
    virtual void closing() {}
    // The right click: back, unless the screen leaves only by its own button.
    virtual void backClicked() { goBack(); }
    void setBackground(const std::string& name);

    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

    // The controls a view makes at run time (freed at every rebuild and at the close).
    ControlRegistry content_;

  private:
    bool closeAllowed_ = false;
    bool built_ = false;
};

struct ListGridSpec {
    const char* name;
    QPoint at;
    std::vector<int> widths;
    std::vector<CellAlign> alignments;  // missing columns are left-aligned
    int rowHeight = 26;
    int fontHeight = -14;
    int rowsPerPage = 0;
    int headerRows = 0;
};
// A list grid at its place with its rows, the background cut from the screen's picture.
TMyGrid* makeListGrid(TCompetitionForm* form, const ListGridSpec& spec,
                      const std::vector<std::vector<std::string>>& rows);
// A single-choice toggle; `selected` is chosen without calling back.
TToggle* makeToggle(QWidget* form, const char* name, QRect r, const std::vector<std::string>& captions,
                    int selected, std::function<void(int item)> onChange);
// A page toggle driving a grid, which is moved to the `shown` page.
TToggle* makeGridPager(QWidget* form, const char* name, QRect r, const std::vector<std::string>& captions,
                       TMyGrid* grid, int shown);

// Shows a competition screen modally in the frame's content panel and frees it.
template <typename Form, typename Setup>
void runCompetitionForm(Setup setup);

}  // namespace kvr

#include "ui/frame/forms.h"
#include "ui/frame/master_form.h"
#include "ui/frame/modal.h"

namespace kvr {
template <typename Form, typename Setup>
void runCompetitionForm(Setup setup) {
    QWidget* parent = forms().MasterForm ? forms().MasterForm->contentPanel() : nullptr;
    QPointer<Form> form = new Form(parent);
    setup(*form);
    showModal(form);
    delete form;
}
}  // namespace kvr
