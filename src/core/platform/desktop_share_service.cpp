/*
 * Shares a file by asking the user what to do with it, then shows its folder or saves a copy; text
 * goes to the clipboard. shareFile() calls the hooks in order: choose, then either openUrl or
 * savePath, with the copying last, and a cancel at either question ends it before anything is
 * written. The constructor fills every empty hook, so shareFile() calls them without a check.
 */
#include "core/platform/desktop_share_service.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>

namespace orvella {

Q_LOGGING_CATEGORY(lcShare, "orvella.share")

namespace {

// Closing the box without pressing a button ends as Cancel, since the clicked button is then
// neither of the other two.
DesktopShareService::Choice askWithMessageBox(const QString& path, const QString& subject)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(subject.isEmpty() ? QFileInfo(path).fileName() : subject);
    // A file name that looks like HTML is shown as it is, not rendered.
    box.setTextFormat(Qt::PlainText);
    box.setText(QFileInfo(path).fileName());
    QPushButton* save = box.addButton(QStringLiteral("Save a copy…"), QMessageBox::AcceptRole);
    QPushButton* reveal = box.addButton(QStringLiteral("Show in folder"), QMessageBox::ActionRole);
    box.addButton(QMessageBox::Cancel);
    box.exec();
    if (box.clickedButton() == save)
        return DesktopShareService::Choice::SaveCopy;
    if (box.clickedButton() == reveal)
        return DesktopShareService::Choice::RevealFolder;
    return DesktopShareService::Choice::Cancel;
}

// Gives an empty string when the user cancels, which shareFile() reports as Cancelled.
QString askWithSaveDialog(const QString& suggestedPath)
{
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), QString(), suggestedPath);
}

// Writes a copy of source to target through a file beside it that replaces target only once
// it is complete.
bool copyInPlace(const QString& source, const QString& target)
{
    QFile in(source);
    QSaveFile out(target);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        return false;
    // An empty source is a valid file: it gives an empty copy without entering the loop.
    if (in.size() == 0)
        return out.commit();
    while (!in.atEnd()) {
        // At most 1 MiB (1 << 20 bytes) is held at a time, so a file of 2.5 MiB takes three reads:
        // 1, 1 and 0.5 MiB.
        const QByteArray chunk = in.read(1 << 20);
        // Nothing read before the end means a read error; without this test the loop could go on
        // for ever.
        if (chunk.isEmpty() || out.write(chunk) != chunk.size())
            return false; // the unfinished copy goes with out; target stays as it was
    }
    return out.commit();
}

} // namespace

DesktopShareService::DesktopShareService(Hooks hooks, QObject* parent)
    : ShareService(parent)
    , m_hooks(std::move(hooks))
{
    // Calling an empty std::function throws, so each hook left out gets its default; a caller may
    // replace just one.
    if (!m_hooks.choose)
        m_hooks.choose = &askWithMessageBox;
    if (!m_hooks.savePath)
        m_hooks.savePath = &askWithSaveDialog;
    if (!m_hooks.openUrl)
        m_hooks.openUrl = &QDesktopServices::openUrl;
}

ShareOutcome DesktopShareService::shareFile(const QString& path, const QString& mimeType, const QString& subject)
{
    Q_UNUSED(mimeType);
    const QFileInfo source(path);
    if (!source.exists() || !source.isFile()) {
        qCWarning(lcShare) << "no such file to share";
        return ShareOutcome::Failed;
    }
    switch (m_hooks.choose(source.absoluteFilePath(), subject)) {
    case Choice::Cancel:
        return ShareOutcome::Cancelled;
    case Choice::RevealFolder:
        // absolutePath() leaves out the file name: for "/data/out/a.pdf" the folder "/data/out" is
        // opened.
        return m_hooks.openUrl(QUrl::fromLocalFile(source.absolutePath())) ? ShareOutcome::Shared : ShareOutcome::Failed;
    case Choice::SaveCopy:
        break;
    }
    const QString home = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The source's own name is suggested in the documents folder, so accepting the dialog
    // unchanged keeps the name.
    const QString target = m_hooks.savePath(QDir(home).filePath(source.fileName()));
    if (target.isEmpty())
        return ShareOutcome::Cancelled;
    const QFileInfo targetInfo(target);
    // The user chose the source itself, which is already in place, so there is nothing to copy and
    // the share counts as done.
    if (targetInfo.absoluteFilePath() == source.absoluteFilePath())
        return ShareOutcome::Shared;
    // The dialog has asked about replacing an existing file already.
    if (!copyInPlace(source.absoluteFilePath(), targetInfo.absoluteFilePath())) {
        qCWarning(lcShare) << "could not copy the file";
        return ShareOutcome::Failed;
    }
    return ShareOutcome::Shared;
}

bool DesktopShareService::shareText(const QString& text, const QString& subject)
{
    // The clipboard receives the text alone, so a subject has no place to go.
    Q_UNUSED(subject);
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    clipboard->setText(text);
    return true;
}

} // namespace orvella
