// The credits and history screen from the title screen's "O HŘE": the authors on two pages, the
// history page with its picture, a link to its second page and back by a right click, a second right
// click closing the screen, and the temporary folder empty afterwards. Links and pictures outside
// the unpacked history do nothing.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <filesystem>
#include <fstream>

#include "core/strings.h"
#include "mainscreen/screens/credits_screen.h"
#include "support/damaged_pictures.h"
#include "support/gui_driver.h"
#include "support/gui_frame.h"
#include "support/gui_input.h"
#include "support/sample_world.h"
#include "support/temp_folder.h"
#include "ui/controls/link_label.h"
#include "ui/controls/menu_button.h"
#include "ui/controls/my_grid.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/smooth_label.h"
#include "ui/controls/toggle.h"
#include "ui/frame/back_navigation.h"
#include "ui/frame/forms.h"
#include "ui/frame/master_form.h"
#include "ui/frame/message_box.h"
#include "ui/frame/modal.h"
#include "ui/frame/qt_ui_port.h"
#include "ui/frame/screen_openers.h"
#include "world/io/load_hook.h"
#include "world/io/token_stream.h"
#include "world/io/world_loader.h"
#include "world/picture_files.h"
#include "world/program_folders.h"

namespace kvr::test {
namespace {

namespace fs = std::filesystem;

struct CreditsScreen : FrameScreens {
    TempFolder root{"credits_screen"};
    ProgramFolders savedFolders;
    QtUiPort port;

    void SetUp() override {
        savedFolders = programFolders();
        programFolders().programFolder = sampleWorld().string() + "/";
        programFolders().tempRoot = root.folder();
        programFolders().tempFolder = root.folder() + "KVR/";
        installUiPort(&port);
        installFrameInputFilter();
        buildScreens();
        installScreenOpeners();
        setWorldLoader([](const WorldLoadProgress&) {
            initGraphicsFolder(world(), sampleWorld());
            loadWorldDatabase(sampleWorld());
            return WorldLoadResult{"Soupisky", true};
        });
        startAndWait(10000);
        ASSERT_TRUE(title->loaded());
    }
    void TearDown() override {
        clearScreenOpeners();
        tearDownScreens();
        installUiPort(nullptr);
        programFolders() = savedFolders;
        resetWorld();
    }
    static std::string caption(const TLabelBase* l) { return l->caption().toStdString(); }
    static void rightClick(QWidget* w) { sendClick(w, {5, 5}, Qt::RightButton); }
};

TEST_F(CreditsScreen, AuthorsHistoryALinkAndBackByRightClicks) {
    GuiDriver gui;
    gui.setStrict(true);
    gui.onForm("credsf", [&](QWidget* f) {
        auto* c = static_cast<Tcredsf*>(f);
        // Over the wait screen, the authors first.
        EXPECT_TRUE(wait->isVisible());
        EXPECT_EQ(c->geometry(), QRect(0, 0, 1280, 720));
        EXPECT_EQ(caption(c->titleLbl), "AUTORSKÝ TÝM KVR");
        EXPECT_EQ(caption(c->updateLbl), toUpper(world().dataLabel.str()));
        EXPECT_TRUE(c->autoriBtn->isSelected());
        EXPECT_TRUE(c->html->isHidden());
        ASSERT_NE(c->creditsPager, nullptr);
        EXPECT_TRUE(c->creditsGrid->isVisible());
        EXPECT_EQ(c->creditsGrid->rowCount(), 24);
        EXPECT_EQ(c->creditsPager->captions(), (std::vector<std::string>{"1 - 20", "21 - 24"}));
        EXPECT_EQ(c->creditsGrid->visibleRowCount(), 20);
        sendClick(c->creditsPager, c->creditsPager->itemRect(1).center());
        EXPECT_EQ(c->creditsGrid->visibleRowCount(), 4);
        EXPECT_EQ(c->creditsGrid->dataRow(0), 20);

        // The history: the page and its picture, from the unpacked package.
        sendClick(c->histBtn, {10, 10});
        EXPECT_EQ(caption(c->titleLbl), "HISTORIE TVORBY HRY");
        EXPECT_TRUE(c->histBtn->isSelected());
        EXPECT_FALSE(c->autoriBtn->isSelected());
        EXPECT_TRUE(c->html->isVisible());
        EXPECT_FALSE(c->creditsGrid->isVisible());
        EXPECT_FALSE(c->creditsPager->isVisible());
        EXPECT_EQ(c->html->page().filename(), "historie.html");
        // It fits: no scroll bar beside it.
        EXPECT_FALSE(c->html->verticalScrollBar()->isVisible());
        EXPECT_TRUE(c->html->toPlainText().contains(QString::fromUtf8("Historie tvorby hry")));
        const QVariant picture =
            c->html->document()->resource(QTextDocument::ImageResource, QUrl("hriste.bmp"));
        // The package's BMP, whole, shows: not the empty frame of one that cannot be decoded.
        EXPECT_EQ(picture.value<QImage>().size(), QSize(240, 150));
        EXPECT_EQ(picture.value<QImage>().pixel(1, 1), qRgb(30, 128, 40));  // the pitch's mown stripe
        // The link reads in the viewer's link colour, not the default pure blue on the dark page.
        int links = 0;
        for (QTextBlock b = c->html->document()->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isAnchor()) {
                    ++links;
                    EXPECT_EQ(it.fragment().charFormat().foreground().color(), QColor(0xFF, 0xD0, 0x40));
                }
        EXPECT_EQ(links, 1);

        // Addresses outside the unpacked pages do nothing.
        for (const QUrl& outside : {QUrl("https://example.com/"), QUrl::fromLocalFile("/etc/passwd"),
                                    QUrl("../../jinde.html"), QUrl("neni.html")}) {
            c->htmlHotSpotClick(outside);
            EXPECT_EQ(c->html->page().filename(), "historie.html") << outside.toString().toStdString();
            EXPECT_TRUE(c->zpetLink->isHidden());
        }
        const QString outsideFile =
            QString::fromStdString(programFolders().programFolder + "update/version.kvr");
        for (const QUrl& outside : {QUrl::fromLocalFile(outsideFile), QUrl("../../../update/version.kvr")}) {
            const QVariant refused = c->html->document()->resource(QTextDocument::ImageResource, outside);
            EXPECT_TRUE(refused.value<QImage>().isNull());
            EXPECT_TRUE(refused.toByteArray().isEmpty()) << outside.toString().toStdString();
        }

        // A link to the second page; a right click back to the first, a second one closes.
        Q_EMIT c->html->anchorClicked(QUrl("historie2.html"));
        EXPECT_EQ(c->html->page().filename(), "historie2.html");
        EXPECT_TRUE(c->html->toPlainText().contains(QString::fromUtf8("Zápasový engine")));
        EXPECT_FALSE(c->zpetLink->isHidden());
        rightClick(c->html->viewport());
        EXPECT_TRUE(c->isVisible());
        EXPECT_EQ(c->html->page().filename(), "historie.html");
        EXPECT_TRUE(c->zpetLink->isHidden());

        // A page longer than the viewer gets a scroll bar, dark blue like the page, not white.
        {
            std::string page = "<html><body>";
            for (int i = 1; i <= 80; ++i) page += "<p>Odstavec " + std::to_string(i) + "</p>";
            std::ofstream(fs::path(world().historyTempFolder) / "dlouha.html") << page << "</body></html>";
        }
        Q_EMIT c->html->anchorClicked(QUrl("dlouha.html"));
        ASSERT_EQ(c->html->page().filename(), "dlouha.html");
        QScrollBar* bar = c->html->verticalScrollBar();
        ASSERT_TRUE(QTest::qWaitFor([&] { return bar->isVisible(); }, 2000));
        const QImage track = bar->grab().toImage();
        EXPECT_LT(track.pixelColor(bar->width() / 2, bar->height() - 4).lightness(), 80)
            << "the track under the handle";
        sendClick(c->html->viewport(), {30, 30}, Qt::RightButton);
        EXPECT_EQ(c->html->page().filename(), "historie.html");
        EXPECT_TRUE(QTest::qWaitFor([&] { return !bar->isVisible(); }, 2000));

        sendClick(c->clankyBtn, {10, 10});
        EXPECT_EQ(caption(c->titleLbl), "DOBOVÉ A NOVODOBÉ ČLÁNKY");
        EXPECT_EQ(c->html->page().filename(), "recenze.html");
        EXPECT_FALSE(c->close());  // nothing but its own way back closes it
        rightClick(c->html->viewport());
        EXPECT_FALSE(c->isVisible());
    });
    sendClick(title->aboutB, {10, 10});
    EXPECT_TRUE(gui.idle());
    EXPECT_FALSE(wait->isVisible());
    EXPECT_FALSE(fs::exists(root / "KVR"));  // emptied again afterwards
    EXPECT_EQ(modalCounter, 0);
    EXPECT_EQ(backHandlerCount(), 0);
}

// The credits file is replaceable data: a missing one is named in one box, the authors stay empty
// and the rest of the screen works.
TEST_F(CreditsScreen, AMissingCreditsFileIsNamedAndTheRestWorks) {
    TempFolder program{"credits_program"};
    fs::create_directories(program / "data");
    fs::copy_file(sampleWorld() / "data" / "hist.kvr", program / "data" / "hist.kvr");
    programFolders().programFolder = program.folder();
    GuiDriver gui;
    gui.setStrict(true);
    std::string boxText;
    gui.onBox("O hře", [&](Tzpravaf* box) {
        boxText = box->text->caption().toStdString();
        QTest::keyClick(box, Qt::Key_Return);
    });
    gui.onForm("credsf", [&](QWidget* f) {
        auto* c = static_cast<Tcredsf*>(f);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !boxText.empty(); }, 3000));
        EXPECT_EQ(c->creditsGrid->rowCount(), 1);  // the grid's one empty row
        EXPECT_EQ(c->creditsGrid->cell(0, 0), "");
        EXPECT_EQ(c->creditsPager, nullptr);
        sendClick(c->histBtn, {10, 10});
        EXPECT_EQ(c->html->page().filename(), "historie.html");
        sendClick(c->zpetBtn, {10, 10});
    });
    title->CreditsClick();
    EXPECT_NE(boxText.find("update/data/credits.kvr"), std::string::npos) << boxText;
    EXPECT_EQ(modalCounter, 0);
    ASSERT_EQ(gui.seen().size(), 2u) << gui.seen()[0].name.toStdString();
}

// The history package is data anyone can replace: a picture of its pages cut short (a JPEG, a PNG, a
// BMP, a GIF), a BMP declaring more rows than it holds, or a PNG whose data is broken under right
// checksums shows as an empty frame, and the decoders say nothing on the error output; in developer
// mode the log names each picture in the package.
TEST_F(CreditsScreen, DamagedPicturesOfThePagesAreEmptyFramesAndTheErrorOutputStaysQuiet) {
    TempFolder program{"credits_pictures"};
    fs::create_directories(program / "update" / "data");
    fs::copy_file(sampleWorld() / "update" / "data" / "credits.kvr",
                  program / "update" / "data" / "credits.kvr");
    QImage photo(120, 90, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb((x * 7 + y * 3) & 0xFF, (x * y) & 0xFF, (x ^ y) * 5 & 0xFF));
    auto encoded = [&](const char* format) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        photo.save(&buffer, format);
        return bytes.toStdString();
    };
    const std::string jpeg = encoded("JPG"), png = encoded("PNG"), bmp = encoded("BMP"),
                      gif = gifPicture(photo.width(), photo.height());
    struct Row {
        const char* file;
        std::string bytes;
        bool shows;
    };
    const Row rows[] = {
        {"cela.jpg", jpeg, true},
        {"cela.png", png, true},
        {"rez.jpg", damagedPicture(jpeg, PictureDamage::cutTo40Percent), false},
        {"rez.png", damagedPicture(png, PictureDamage::cutTo40Percent), false},
        {"cela.bmp", bmp, true},
        {"pulka.bmp", bmp.substr(0, bmp.size() / 2), false},
        {"vyssi.bmp", bmpWithHeight(bmp, 2 * photo.height()), false},  // more rows than it holds
        {"cela.gif", gif, true},
        {"pulka.gif", gif.substr(0, gif.size() / 2), false},
        {"data.png",
         pngWithChunksChanged(png,
                              [](const std::string& type, std::string& data) {
                                  if (type == "IDAT")
                                      data.back() = char(~data.back());  // the data's own checksum
                              }),
         false},
    };
    std::string page = "<html><body><p>Historie tvorby hry</p>";
    std::vector<PackageEntry> entries;
    for (const Row& row : rows) {
        page += std::string("<p><img src=\"obrazky/") + row.file + "\"></p>";
        entries.push_back({std::string("obrazky/") + row.file, row.bytes});
    }
    entries.push_back({"historie.html", page + "</body></html>"});
    fs::create_directories(program / "data");
    writeBytesToFile(program / "data" / "hist.kvr", encodePackage(entries));
    programFolders().programFolder = program.folder();

    auto showHistory = [&](const std::function<void(Tcredsf*)>& look) {
        GuiDriver gui;
        gui.setStrict(true);
        gui.onForm("credsf", [&](QWidget* f) {
            auto* c = static_cast<Tcredsf*>(f);
            sendClick(c->histBtn, {10, 10});
            EXPECT_EQ(c->html->page().filename(), "historie.html");
            c->html->viewport()->grab();  // the page drawn with its pictures
            look(c);
            sendClick(c->zpetBtn, {10, 10});
        });
        title->CreditsClick();
        EXPECT_TRUE(gui.idle());
    };
    testing::internal::CaptureStderr();
    showHistory([&](Tcredsf* c) {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.file);
            const QImage shown =
                c->html->document()
                    ->resource(QTextDocument::ImageResource, QUrl(QString("obrazky/") + row.file))
                    .value<QImage>();
            ASSERT_FALSE(shown.isNull());
            bool empty = true;
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x) empty = empty && qAlpha(shown.pixel(x, y)) == 0;
            EXPECT_EQ(empty, !row.shows);
            if (row.shows) {
                EXPECT_EQ(shown.size(), photo.size());
            }
        }
    });
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    world().developerMode = world().consoleLog = true;
    testing::internal::CaptureStderr();
    showHistory([](Tcredsf*) {});
    const std::string log = testing::internal::GetCapturedStderr();
    world().developerMode = world().consoleLog = false;
    for (const char* file : {"rez.jpg", "rez.png", "data.png", "pulka.bmp", "vyssi.bmp", "pulka.gif"})
        EXPECT_NE(log.find(std::string("Obrázek \"data/hist.kvr/obrazky/") + file + "\" nelze přečíst: "),
                  std::string::npos)
            << log;
    EXPECT_NE(log.find("obrazová data PNG jsou poškozená (incorrect data check)"), std::string::npos) << log;
}

}  // namespace
}  // namespace kvr::test
