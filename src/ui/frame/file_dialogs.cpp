#include "ui/frame/file_dialogs.h"

#include <QDateTime>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QListView>
#include <QLocale>
#include <QStyle>
#include <QTreeView>
#include <algorithm>

namespace kvr {

namespace {

// The columns of Qt's file model that it writes in the system's locale.
constexpr int kSizeColumn = 1, kDateColumn = 3;

class CzechFileColumns : public QIdentityProxyModel {
  public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || !index.isValid())
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        if (index.column() == kSizeColumn && !files->isDir(source)) return fileSizeText(files->size(source));
        if (index.column() == kDateColumn) {
            const QDateTime modified = files->lastModified(source);
            if (modified.isValid()) return QLocale().toString(modified, QLocale::ShortFormat);
        }
        return QIdentityProxyModel::data(index, role);
    }
};

}  // namespace

QString fileSizeText(int64_t bytes) {
    if (bytes >= 1024 || bytes < 0) return QLocale().formattedDataSize(bytes);
    const char* unit = bytes == 1 ? "bajt" : (bytes >= 2 && bytes <= 4) ? "bajty" : "bajtů";
    return QString::number(bytes) + ' ' + QString::fromUtf8(unit);
}

namespace {

// The widest of the texts in the view's font, with the room an item view leaves around a text.
int roomFor(const QAbstractItemView& view, const QStringList& texts) {
    const QFontMetrics metrics(view.font());
    int widest = 0;
    for (const QString& text : texts) widest = std::max(widest, metrics.horizontalAdvance(text));
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    return widest + 2 * margin + 12;
}

// Qt sizes the size column for "128.88 GB" without a margin and the side panel at a fixed width,
// so a Czech size ("980,50 KiB") and a long folder name came out cut: each gets its room.
void giveColumnsTheirRoom(QFileDialog& dialog) {
    if (auto* files = dialog.findChild<QTreeView*>("treeView")) {
        const QDateTime late(QDate(2026, 12, 28), QTime(23, 58));
        QHeaderView* header = files->header();
        header->resizeSection(
            kSizeColumn, roomFor(*files, {fileSizeText(1023), fileSizeText(1048575), fileSizeText(1073741823),
                                          fileSizeText(1099511627775)}));
        header->resizeSection(kDateColumn, roomFor(*files, {QLocale().toString(late, QLocale::ShortFormat)}));
    }
    // The splitter keeps the side panel at least as wide as its longest place.
    if (auto* sidebar = dialog.findChild<QListView*>("sidebar")) {
        int widest = 0;
        for (int row = 0; row < sidebar->model()->rowCount(); ++row)
            widest = std::max(widest, sidebar->sizeHintForIndex(sidebar->model()->index(row, 0)).width());
        sidebar->setMinimumWidth(widest + 2 * (sidebar->frameWidth() + sidebar->spacing()) + 8);
    }
    dialog.resize(std::max(dialog.width(), 860), std::max(dialog.height(), 500));
}

}  // namespace

void prepareFileDialog(QFileDialog& dialog) {
    // The platform's dialog would follow the desktop's language, and a proxy cannot reach it.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setLocale(QLocale());
    dialog.setProxyModel(new CzechFileColumns(&dialog));
    giveColumnsTheirRoom(dialog);
}

}  // namespace kvr
