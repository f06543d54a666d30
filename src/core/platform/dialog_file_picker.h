#pragma once

#include "core/platform/file_picker.h"

namespace orvella {

// QFileDialog for a file to read, filtered by the given extensions.
class DialogFilePicker final : public FilePicker
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DialogFilePicker)
public:
    explicit DialogFilePicker(QObject* parent = nullptr);
    QCoro::Task<std::optional<QString>> pickFile(QStringList extensions) override;

    // "Files (*.xlsx *.pdf)"; anything but letters and digits is dropped from an extension.
    static QString nameFilter(const QStringList& extensions);
};

// The shared dialog: opens it window-modal without a nested event loop and waits for it.
QCoro::Task<std::optional<QString>> pickWithDialog(QString nameFilter);

} // namespace orvella
