/*
 * Lets a test choose beforehand how sharing turns out and look afterwards at what was handed over.
 * Files and texts have separate lists and separate answers, so one kind can fail while the other
 * succeeds.
 */
#pragma once

#include "core/platform/share_service.h"

#include <QList>

namespace orvella::fakes {

// Records every share and answers with `outcome` (files) and `textResult` (texts).
class FakeShareService final : public ShareService
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FakeShareService)
public:
    struct SharedFile
    {
        // The path as given; the file itself is not opened or checked.
        QString path;
        QString mimeType;
        QString subject;
    };
    struct SharedText
    {
        QString text;
        QString subject;
    };

    using ShareService::ShareService;
    ShareOutcome shareFile(const QString& path, const QString& mimeType, const QString& subject) override;
    bool shareText(const QString& text, const QString& subject) override;

    QList<SharedFile> files;
    QList<SharedText> texts;
    ShareOutcome outcome = ShareOutcome::Shared;
    bool textResult = true;
};

} // namespace orvella::fakes
