#pragma once

#include <QIcon>
#include <QPushButton>
#include <QString>

class QTimer;

namespace orvella::parties {

// The form's save button: its text and icon while idle; while busy a small spinning ring and
// "Saving...", and clicks do nothing.
class PartySaveButton final : public QPushButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PartySaveButton)
public:
    PartySaveButton(const QString& text, const QIcon& icon, QWidget* parent = nullptr);

    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }

    static constexpr char kSavingText[] = "Saving...";

private:
    void drawSpinner();

    QString m_text;
    QIcon m_icon;
    QTimer* m_timer;
    int m_angle = 0;
    bool m_busy = false;
};

} // namespace orvella::parties
