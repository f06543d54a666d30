#pragma once

#include <QCoroTask>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace orvella::catalogue {

class CatalogueFormFrame;

// What a name form (category, brand, unit, model, shelf) shows and does.
struct NameFormSpec {
    // Fills the texts below in the language of the moment: at the start and again whenever the
    // language changes (absent: the texts stay as given).
    std::function<void(NameFormSpec&)> texts;
    QString title;
    QString subtitle;
    QString icon;
    QString label;
    QString hint;
    QString emptyMessage; // under the field when the trimmed name is empty
    QString saveText;
    QString cancelText;
    QString initialName;
    // Present: the status row with its switch, starting as given.
    std::optional<bool> initialActive;
    // The red snack-bar text when the user lacks the right to save; absent: allowed.
    std::function<std::optional<QString>()> refusal;
    // The save itself, given the trimmed name and the switch; it reports by itself.
    std::function<QCoro::Task<void>(QWidget* page, QString name, bool active)> save;
};

// One form page for the records that are a name (and a status): the name field
// ("formNameField", focused at open, with a clear button; Enter saves unless a save runs),
// its message ("formNameError"), the optional status row ("formStatusText", switch
// "formStatusSwitch"), and Cancel and Save. Validation runs only when a save starts; while
// the save runs the save button is disabled and reads "Saving...".
class NameFormScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NameFormScreen)
public:
    explicit NameFormScreen(NameFormSpec spec, QWidget* parent = nullptr);

    bool isSaving() const;
    // What Save and Enter run.
    QCoro::Task<void> submit();

private:
    void updateStatusRow();
    void applyTexts();

    NameFormSpec m_spec;
    CatalogueFormFrame* m_frame = nullptr;
    QLabel* m_label = nullptr;
    QLineEdit* m_name = nullptr;
    QLabel* m_nameError = nullptr;
    QLabel* m_statusDot = nullptr;
    QLabel* m_statusText = nullptr;
    QCheckBox* m_switch = nullptr;
};

} // namespace orvella::catalogue
