#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace orvella::ui {
class ToggleSwitch;
} // namespace orvella::ui

namespace orvella::tax {

// The frame both tax forms share: a top bar without a back button (icon and title), a
// scrollable card of at most `maxCardWidth` centred in the page (side margin 16 below 600 of
// width, else 50) with a heading, the form's own fields, the status row (green "Active" or
// grey "Disable" beside a switch) and the Cancel and Save buttons.
//
// Object names: "pageTitle", "formHeading", "statusSwitch", "statusText", "cancelButton",
// "saveButton".
class TaxFormFrame final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TaxFormFrame)
public:
    TaxFormFrame(const QString& title, const QString& heading, int maxCardWidth, QWidget* parent = nullptr);

    // Where the form puts its fields, between the heading and the status row.
    QVBoxLayout* fields() const { return m_fields; }

    bool status() const;
    void setStatus(bool on);
    // The page title and the card's heading (the language may change while the page is open).
    void setTexts(const QString& title, const QString& heading);
    // While busy, Save is disabled and shows that it works.
    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }

    QPushButton* saveButton() const { return m_save; }
    QPushButton* cancelButton() const { return m_cancel; }

Q_SIGNALS:
    void saveRequested();
    void cancelRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showStatus();

    QVBoxLayout* m_outer;
    QVBoxLayout* m_fields;
    ui::ToggleSwitch* m_switch;
    QLabel* m_statusIcon;
    QLabel* m_statusText;
    QPushButton* m_cancel;
    QPushButton* m_save;
    QString m_saveText;
    bool m_busy = false;
};

} // namespace orvella::tax
