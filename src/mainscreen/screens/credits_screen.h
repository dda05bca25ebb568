#pragma once
// The credits and history screen: the game's authors as a paged list, and the history of the game
// and the articles about it as pages of the history package, unpacked by the title screen into the
// world's history folder. The pages come from a package anyone can replace: their links and
// pictures are followed only inside that folder.
#include <QImage>
#include <QTextBrowser>
#include <filesystem>
#include <string>

#include "mainscreen/credits.h"
#include "ui/controls/control_registry.h"
#include "ui/frame/base_form.h"

namespace kvr {

class PictureBox;
class TImage;
class TLink;
class TMenuButton;
class TMyGrid;
class TSmoothLabel;
class TToggle;

// The viewer of the history pages: code page 1250 files shown as HTML; nothing it shows or follows
// comes from outside its folder.
class THistoryViewer : public QTextBrowser {
    Q_OBJECT
  public:
    explicit THistoryViewer(QWidget* parent = nullptr);

    // The folder the pages and their pictures must lie in.
    void setFolder(const std::filesystem::path& folder) { folder_ = folder; }
    // Shows a page of the folder (relative, or absolute inside it); anything else, or a missing
    // file, leaves the viewer empty. Returns whether a page was shown.
    bool showPage(const std::filesystem::path& page);
    // The file a link or picture address of the shown page names, when it lies inside the folder.
    std::filesystem::path resolve(const QUrl& url) const;
    const std::filesystem::path& page() const { return page_; }

  protected:
    QVariant loadResource(int type, const QUrl& name) override;

  private:
    // A picture of the pages, decoded as the world's pictures are; an empty frame when it cannot be.
    QImage pagePicture(const std::filesystem::path& file) const;

    std::filesystem::path folder_;
    std::filesystem::path page_;
};

class Tcredsf : public TBaseForm {
    Q_OBJECT
  public:
    explicit Tcredsf(QWidget* parent = nullptr);
    ~Tcredsf() override;

    PictureBox* pozadi = nullptr;
    TImage *panel = nullptr, *heading = nullptr, *logoImg = nullptr;
    TSmoothLabel *titleLbl = nullptr, *updateLbl = nullptr;
    TMenuButton *autoriBtn = nullptr, *histBtn = nullptr, *clankyBtn = nullptr, *zpetBtn = nullptr;
    TLink* zpetLink = nullptr;
    THistoryViewer* html = nullptr;
    TMyGrid* creditsGrid = nullptr;
    TToggle* creditsPager = nullptr;  // only when the authors take more than one page

    CreditsSection section() const { return section_; }

    void autoriBtnClick();
    void histBtnClick();
    void clankyBtnClick();
    // A link of a shown page.
    void htmlHotSpotClick(const QUrl& url);
    void zpetLinkClick();
    void zpetbClick();

  protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void customEvent(QEvent* e) override;

  private:
    void formShow();
    void selectSection(CreditsSection section);
    void showSectionPage();
    void setBackHandler(bool linkedPage);

    ControlRegistry controls_;
    CreditsSection section_ = CreditsSection::authors;
    std::string creditsError_;
    bool shown_ = false;
    bool mayClose_ = false;
    bool backRegistered_ = false;
};

// The screen shown modally in the frame's content panel over the wait screen; returns when closed.
void runCreditsScreen();

}  // namespace kvr
