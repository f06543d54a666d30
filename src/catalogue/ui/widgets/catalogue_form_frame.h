#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace orvella::catalogue {

// The one catalogue form page: a title bar without a back arrow and, below it, one card at
// most 580 wide at the top left that scrolls when the window is short. In the card: a heading
// (the kind's icon, the title "formHeading", the subtitle "formSubtitle"), a divider, the
// form's own rows, and the button row: the secondary button ("formCancelButton", a third of
// the width) and the save button ("formSaveButton", two thirds). While saving, the save button
// is disabled and reads "Saving...".
class CatalogueFormFrame final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CatalogueFormFrame)
public:
    CatalogueFormFrame(
        const QString& title, const QString& subtitle, const QString& icon, QWidget* parent = nullptr);

    // The title bar's and the heading's texts (a new language).
    void setTitles(const QString& title, const QString& subtitle);
    // Rows of the form, top to bottom, above the button row.
    QLabel* addLabel(const QString& text);
    void addRow(QWidget* widget);
    // The form's name field ("formNameField", at least 40 high) in a row of its own.
    QLineEdit* addNameField(const QString& text, const QString& placeholder);
    // A red message line, hidden until setText with a non-empty text.
    QLabel* addErrorLine(const QString& objectName);
    void setButtons(const QString& secondary, const QString& save);

    void setSaving(bool saving);
    bool isSaving() const { return m_saving; }

    QPushButton* saveButton() const { return m_save; }
    QPushButton* secondaryButton() const { return m_secondary; }

Q_SIGNALS:
    void saveClicked();
    void secondaryClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Tab goes through the rows top to bottom, then the secondary and the save button.
    void orderTabs();

    QLabel* m_titleBar = nullptr;
    QLabel* m_heading = nullptr;
    QLabel* m_subtitle = nullptr;
    QVBoxLayout* m_rows = nullptr;
    QPushButton* m_secondary = nullptr;
    QPushButton* m_save = nullptr;
    QString m_saveText;
    bool m_saving = false;
};

// Shows an error line's text, hiding it when empty.
void setErrorLine(QLabel* line, const QString& text);

} // namespace orvella::catalogue
