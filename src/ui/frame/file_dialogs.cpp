#include "ui/frame/file_dialogs.h"

#include <QDateTime>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>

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

void prepareFileDialog(QFileDialog& dialog) {
    // The platform's dialog would follow the desktop's language, and a proxy cannot reach it.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setLocale(QLocale());
    dialog.setProxyModel(new CzechFileColumns(&dialog));
}

}  // namespace kvr
