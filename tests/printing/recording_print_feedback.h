#pragma once

#include "printing/logic/templates/print_feedback.h"

#include <QStringList>

namespace orvella::test {

// The printer's notices as a list of "kind: text" lines, in the order they were given.
class RecordingFeedback final : public printing::PrintFeedback {
public:
    void showBusy(const QString& status) override { calls.append(QStringLiteral("busy: ") + status); }
    void dismiss() override { calls.append(QStringLiteral("dismiss")); }
    void showInfo(const QString& text) override { calls.append(QStringLiteral("info: ") + text); }
    void showSuccess(const QString& text) override { calls.append(QStringLiteral("success: ") + text); }
    void showError(const QString& text) override { calls.append(QStringLiteral("error: ") + text); }
    void showToast(const QString& text) override { calls.append(QStringLiteral("toast: ") + text); }
    QStringList calls;
};

} // namespace orvella::test
