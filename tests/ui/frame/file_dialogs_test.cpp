// The game's file dialogs list sizes and dates in Czech, whatever language the system speaks.
#include "ui/frame/file_dialogs.h"

#include <gtest/gtest.h>

#include <QAbstractProxyModel>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QListView>
#include <QLocale>
#include <QSplitter>
#include <QTest>
#include <QTreeView>
#include <fstream>

#include "support/temp_folder.h"

namespace kvr::test {

TEST(FileDialogs, SizesInCzechWithTheirPluralForms) {
    const struct {
        int64_t bytes;
        const char* text;
    } cases[] = {{0, "0 bajtů"}, {1, "1 bajt"},        {2, "2 bajty"},     {4, "4 bajty"},
                 {5, "5 bajtů"}, {1023, "1023 bajtů"}, {1536, "1,50 KiB"}, {3 * 1048576, "3,00 MiB"}};
    for (const auto& c : cases) EXPECT_EQ(fileSizeText(c.bytes).toStdString(), c.text) << c.bytes;
}

TEST(FileDialogs, TheDialogListsSizesAndDatesInCzech) {
    TempFolder folder("file_dialog");
    std::ofstream(folder.file("hra.svc")) << "abc";
    QFileDialog dialog(nullptr, QString(), QString::fromStdString(folder.path().string()));
    prepareFileDialog(dialog);
    EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
    auto* proxy = dialog.proxyModel();
    ASSERT_NE(proxy, nullptr);
    auto* files = qobject_cast<QFileSystemModel*>(proxy->sourceModel());
    ASSERT_NE(files, nullptr);
    const QString path = QString::fromStdString(folder.file("hra.svc"));
    QTRY_VERIFY_WITH_TIMEOUT(files->index(path).isValid() && files->fileInfo(files->index(path)).exists(),
                             5000);
    const QModelIndex name = proxy->mapFromSource(files->index(path));
    ASSERT_TRUE(name.isValid());
    EXPECT_EQ(name.siblingAtColumn(1).data().toString(), QString::fromUtf8("3 bajty"));
    const QDateTime modified = files->lastModified(files->index(path));
    EXPECT_EQ(name.siblingAtColumn(3).data().toString(),
              QLocale(QLocale::Czech).toString(modified, QLocale::ShortFormat));
}

// Qt's own dialog cut a size of a few hundred KiB ("980…KiB") and the home folder's name in its side
// panel: it sizes its columns for its English texts, or as it last left them, and its side panel as
// it last left it. The size and date columns and the side panel have room for what they show.
TEST(FileDialogs, SizesDatesAndPlacesShowWhole) {
    TempFolder folder("file_dialog_room");
    std::ofstream(folder.file("kariera.svc"), std::ios::binary) << std::string(980 * 1024 + 512, 'k');
    QFileDialog dialog(nullptr, QString(), QString::fromStdString(folder.path().string()));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Narrow, as a state Qt kept from an earlier dialog may be.
    auto* view = dialog.findChild<QTreeView*>("treeView");
    auto* sidebar = dialog.findChild<QListView*>("sidebar");
    auto* splitter = dialog.findChild<QSplitter*>("splitter");
    ASSERT_TRUE(view && sidebar && splitter);
    view->header()->resizeSection(1, 40);
    view->header()->resizeSection(3, 40);
    splitter->setSizes({30, 500});
    prepareFileDialog(dialog);
    dialog.show();
    auto* files = qobject_cast<QFileSystemModel*>(dialog.proxyModel()->sourceModel());
    const QString path = QString::fromStdString(folder.file("kariera.svc"));
    QTRY_VERIFY_WITH_TIMEOUT(files->index(path).isValid() && files->size(files->index(path)) > 0, 5000);
    const QModelIndex row = dialog.proxyModel()->mapFromSource(files->index(path));
    EXPECT_EQ(row.siblingAtColumn(1).data().toString(), QString::fromUtf8("980,50 KiB"));

    for (int column : {1, 3}) {
        const QString text = row.siblingAtColumn(column).data().toString();
        EXPECT_LE(view->sizeHintForIndex(row.siblingAtColumn(column)).width(),
                  view->header()->sectionSize(column))
            << text.toStdString();
    }
    ASSERT_GT(sidebar->model()->rowCount(), 0);
    for (int r = 0; r < sidebar->model()->rowCount(); ++r) {
        const QModelIndex place = sidebar->model()->index(r, 0);
        EXPECT_LE(sidebar->sizeHintForIndex(place).width(), sidebar->viewport()->width())
            << place.data().toString().toStdString();
    }
    dialog.reject();
}

}  // namespace kvr::test
