#pragma once

#include "core/documents/document_feedback.h"
#include "core/documents/image_fetcher.h"
#include "core/platform/clock.h"
#include "core/platform/file_opener.h"
#include "core/platform/share_service.h"
#include "core/platform/standard_paths.h"

#include <QStringList>

#include <functional>
#include <stdexcept>

namespace orvella::test {

// All three locations are the same folder, so files with equal names meet there. The path is empty
// until the test sets it.
class TestPaths final : public StandardPaths
{
public:
    QString documentsDir;
    QString documents() const override { return documentsDir; }
    QString appData() const override { return documentsDir; }
    QString temporary() const override { return documentsDir; }
};

// An opener that records what it was asked to open and answers as told (or throws).
class TestOpener final : public FileOpener
{
public:
    bool answer = true;
    QString throwText;
    QStringList opened;
    bool open(const QString& path) override
    {
        // Recorded before the throw, so a test can check the path even when opening fails.
        opened << path;
        if (!throwText.isEmpty())
            throw std::runtime_error(throwText.toStdString());
        return answer;
    }
};

// Files are recorded and answered with the chosen outcome; shared text leaves no record and always
// succeeds.
class TestShare final : public ShareService
{
public:
    struct Shared
    {
        QString path;
        QString mimeType;
        QString subject;
    };
    QList<Shared> shared;
    ShareOutcome answer = ShareOutcome::Shared;
    ShareOutcome shareFile(const QString& path, const QString& mimeType, const QString& subject) override
    {
        shared.push_back({ path, mimeType, subject });
        return answer;
    }
    bool shareText(const QString&, const QString&) override { return true; }
};

class TestClock final : public Clock
{
public:
    // Time stands still until a test changes this value. It ends in 123 ms, so the fraction of a
    // second is not zero.
    qint64 ms = 1'700'000'000'123;
    QDateTime now() const override { return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC); }
    // The document flows read the time only; they make no timers.
    ClockTimer* createTimer(QObject*) override { return nullptr; }
};

// Records the overlay and notices in order ("status:…", "dismiss", "success:…", "error:…").
class TestFeedback final : public DocumentFeedback
{
public:
    QStringList events;
    void showStatus(const QString& text) override { events << QStringLiteral("status:") + text; }
    void showSuccess(const QString& text) override { events << QStringLiteral("success:") + text; }
    void showError(const QString& text) override { events << QStringLiteral("error:") + text; }
    void dismiss() override { events << QStringLiteral("dismiss"); }
};

class TestFetcher final : public ImageFetcher
{
public:
    QStringList plainCalls;
    QStringList readCalls;
    // Both routes return these bytes; only the two call lists tell which one was used.
    QByteArray body = "image-bytes";
    QString failWith;
    // As a coroutine, it hands a failure to the caller at co_await and not at the call itself. The
    // url is noted first, so failed fetches are listed too.
    QCoro::Task<QByteArray> plainGet(QString url) override
    {
        plainCalls << url;
        if (!failWith.isEmpty())
            throw std::runtime_error(failWith.toStdString());
        co_return body;
    }
    QCoro::Task<QByteArray> readClientGet(QString url) override
    {
        readCalls << url;
        if (!failWith.isEmpty())
            throw std::runtime_error(failWith.toStdString());
        co_return body;
    }
};

} // namespace orvella::test
