/*
 * Lets the user pick a file and returns its path through a coroutine, so the event loop goes on
 * running meanwhile. pickFile() makes a name filter from the extensions and awaits
 * pickWithDialog(), which takes any ready filter.
 */
#include "core/platform/dialog_file_picker.h"

#include <QApplication>
#include <QFileDialog>
#include <QPointer>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QCoroSignal>

namespace orvella {

QCoro::Task<std::optional<QString>> pickWithDialog(QString nameFilter)
{
    // The active window owns the dialog and may be destroyed during the wait; the QPointer then
    // turns null, which is tested before the dialog is used again.
    QPointer<QFileDialog> dialog = new QFileDialog(QApplication::activeWindow());
    // The selection is read after the dialog has closed, so closing must not delete it.
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setNameFilter(nameFilter);
    dialog->setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    dialog->setWindowModality(Qt::WindowModal);
    // Set up before open(), so that the end of the dialog cannot be missed.
    auto finished = qCoro(dialog.data(), &QDialog::finished);
    dialog->open();
    const int result = co_await std::move(finished);
    if (!dialog)
        co_return std::nullopt;
    std::optional<QString> chosen;
    const QStringList files = dialog->selectedFiles();
    if (result == QDialog::Accepted && !files.isEmpty())
        chosen = files.first();
    dialog->deleteLater();
    co_return chosen;
}

QString DialogFilePicker::nameFilter(const QStringList& extensions)
{
    static const QRegularExpression notAlnum(QStringLiteral("[^A-Za-z0-9]"));
    QStringList patterns;
    for (QString ext : extensions) {
        // ".XLSX" becomes "*.xlsx", while "*" loses its only character and is skipped; a list of
        // nothing but such entries ends as "All files (*)".
        ext.remove(notAlnum);
        if (!ext.isEmpty())
            patterns.append(QStringLiteral("*.") + ext.toLower());
    }
    if (patterns.isEmpty())
        return QStringLiteral("All files (*)");
    return QStringLiteral("Files (%1)").arg(patterns.join(QLatin1Char(' ')));
}

DialogFilePicker::DialogFilePicker(QObject* parent)
    : FilePicker(parent)
{
}

QCoro::Task<std::optional<QString>> DialogFilePicker::pickFile(QStringList extensions)
{
    co_return co_await pickWithDialog(nameFilter(extensions));
}

} // namespace orvella
