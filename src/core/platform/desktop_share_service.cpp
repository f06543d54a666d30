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
#include <QStandardPaths>

namespace orvella {

Q_LOGGING_CATEGORY(lcShare, "orvella.share")

namespace {

DesktopShareService::Choice askWithMessageBox(const QString& path, const QString& subject)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(subject.isEmpty() ? QFileInfo(path).fileName() : subject);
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

QString askWithSaveDialog(const QString& suggestedPath)
{
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), QString(), suggestedPath);
}

} // namespace

DesktopShareService::DesktopShareService(Hooks hooks, QObject* parent)
    : ShareService(parent)
    , m_hooks(std::move(hooks))
{
    if (!m_hooks.choose)
        m_hooks.choose = &askWithMessageBox;
    if (!m_hooks.savePath)
        m_hooks.savePath = &askWithSaveDialog;
    if (!m_hooks.openUrl)
        m_hooks.openUrl = &QDesktopServices::openUrl;
}

bool DesktopShareService::shareFile(const QString& path, const QString& mimeType, const QString& subject)
{
    Q_UNUSED(mimeType);
    const QFileInfo source(path);
    if (!source.exists() || !source.isFile()) {
        qCWarning(lcShare) << "no such file to share";
        return false;
    }
    switch (m_hooks.choose(source.absoluteFilePath(), subject)) {
    case Choice::Cancel:
        return false;
    case Choice::RevealFolder:
        return m_hooks.openUrl(QUrl::fromLocalFile(source.absolutePath()));
    case Choice::SaveCopy:
        break;
    }
    const QString home = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString target = m_hooks.savePath(QDir(home).filePath(source.fileName()));
    if (target.isEmpty())
        return false;
    const QFileInfo targetInfo(target);
    if (targetInfo.absoluteFilePath() == source.absoluteFilePath())
        return true;
    // The dialog has asked about replacing an existing file already.
    if (targetInfo.exists() && !QFile::remove(targetInfo.absoluteFilePath())) {
        qCWarning(lcShare) << "could not replace the chosen file";
        return false;
    }
    const bool ok = QFile::copy(source.absoluteFilePath(), targetInfo.absoluteFilePath());
    if (!ok)
        qCWarning(lcShare) << "could not copy the file";
    return ok;
}

bool DesktopShareService::shareText(const QString& text, const QString& subject)
{
    Q_UNUSED(subject);
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    clipboard->setText(text);
    return true;
}

} // namespace orvella
