#pragma once
// What the career history's screens share: a full screen with its background, fixed controls made
// from one table, the back button as the only way out, and small makers of grids and page toggles.
#include <QPointer>
#include <QString>
#include <functional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "ui/controls/control_factory.h"
#include "ui/controls/control_registry.h"
#include "ui/frame/base_form.h"

namespace kvr {

class PictureBox;
class TMyGrid;
class TToggle;

class THistoryForm : public TBaseForm {
    Q_OBJECT
  public:
    THistoryForm(QWidget* parent, const char* objectName);
    ~THistoryForm() override;

    PictureBox* pozadi = nullptr;
    QWidget* control(const char* name) const;
    template <typename T>
    T* get(const char* name) const {
        return qobject_cast<T*>(control(name));
    }
    // The back button and back navigation: the one close the form accepts.
    void goBack();
    // Runs the action when the fixed label or button of that name is clicked.
    void onClick(const char* name, std::function<void()> action);

  protected:
    // The form's table of fixed controls; an image row's caption is the icon loaded into it.
    void buildFixed(std::span<const ControlRow> table);
    // The season, the club's crest, name and league across the top of a season's pages.
    static std::span<const ControlRow> seasonHeaderControls();
    void setBackground(const std::string& name);
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    // Run once the close is accepted, before the controls go.
    virtual void closing() {}

    ControlRegistry dynamic_;

  private:
    std::unordered_map<std::string, QWidget*> fixed_;
    bool closeAllowed_ = false;
    bool chromeDone_ = false;
};

// A list grid without hover at a place, its rows filled and its background cut from the screen's.
TMyGrid* makeHistoryGrid(THistoryForm* form, const char* name, QPoint at, std::span<const int> widths,
                         const std::vector<std::vector<std::string>>& rows, int rowHeight, int fontHeight,
                         int rowsPerPage);
// A single-choice page toggle driving the grid; `shown` is selected and the grid moved there.
TToggle* makePageToggle(THistoryForm* form, const char* name, QRect r,
                        const std::vector<std::string>& captions, TMyGrid* grid, int shown);

// Shows a history form modally in the frame's content panel and frees it.
template <typename Form, typename Setup>
void runHistoryForm(Setup setup);

}  // namespace kvr

#include "ui/frame/forms.h"
#include "ui/frame/master_form.h"
#include "ui/frame/modal.h"

namespace kvr {
template <typename Form, typename Setup>
void runHistoryForm(Setup setup) {
    QWidget* parent = forms().MasterForm ? forms().MasterForm->contentPanel() : nullptr;
    QPointer<Form> form = new Form(parent);
    setup(*form);
    showModal(form);
    delete form;
}
}  // namespace kvr
