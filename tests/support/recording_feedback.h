/*
 * Stands in for the real write feedback by turning each call into one text line, appended to a
 * single list in call order, so a test can compare both content and sequence. Nothing here clears
 * the list.
 */
#pragma once

#include "core/crud/write_feedback.h"

#include <QString>
#include <QStringList>

// Records what the loading overlay and the page were told.
class RecordingFeedback final : public orvella::crud::WriteFeedback {
public:
    void showBusy(const QString& status) override { events.append(QStringLiteral("busy:") + status); }
    void dismissBusy() override { events.append(QStringLiteral("dismiss")); }
    void showOverlayNotice(bool success, const QString& text) override
    {
        events.append((success ? QStringLiteral("toast-ok:") : QStringLiteral("toast-error:")) + text);
    }
    void showSnackBar(const QString& text, Tone tone) override
    {
        // Every tone other than Error is recorded with the plain "snack:" prefix.
        events.append(
            (tone == Tone::Error ? QStringLiteral("snack-error:") : QStringLiteral("snack:")) + text);
    }
    void closePage() override { events.append(QStringLiteral("close")); }

    QStringList events;
    QStringList notices() const
    {
        QStringList out;
        for (const QString& e : events) {
            // The short prefixes match both the success and the error forms, leaving out busy,
            // dismiss and close.
            if (e.startsWith(QLatin1String("snack")) || e.startsWith(QLatin1String("toast")))
                out.append(e);
        }
        return out;
    }
};

