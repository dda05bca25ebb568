// The game's file dialogs list sizes and dates in Czech, whatever language the system speaks.
#include "ui/frame/file_dialogs.h"

#include <gtest/gtest.h>

#include <QAbstractProxyModel>
#include <QFileSystemModel>
#include <QLocale>
#include <QTest>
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

}  // namespace kvr::test
