#pragma once

#include "core/runtime/core_fwd.h"
#include "core/state/watch_handle.h"
#include "settings/logic/printing_settings_form.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QWidget>

#include <optional>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace orvella::ui {
class ToggleSwitch;
} // namespace orvella::ui

namespace orvella::settings {

class LogoView;

// The invoice printing settings: the business fields on documents with their switches (the
// pairs of fields that share a switch show it twice), the note, warranty and post-sale texts,
// the A4, thermal and scanner logos, the print switch, the document language, the thermal
// paper size (sent at once) and the way to the invoice formats. Continue saves the rest
// into the business record and closes the screen a second after "Settings updated successfully".
class PrintingInvoiceScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PrintingInvoiceScreen)
public:
    explicit PrintingInvoiceScreen(AppContext& context, QWidget* parent = nullptr);
    ~PrintingInvoiceScreen() override;

    const PrintingSettingsForm& form() const { return m_form; }
    PosModernTextField* field(PrintingSettingsForm::Field field) const { return m_fields[field]; }
    bool isPrintOn() const;

private:
    QWidget* buildForm();
    QWidget* buildLogos();
    QWidget* buildOptions();
    QCheckBox* switchBox(const QString& key, QWidget* parent);
    void loadInitialData();
    void showForm();
    void showStoredLogos();
    QCoro::Task<void> pickLogo(bool a4);
    QCoro::Task<void> changeSize(int index);
    QCoro::Task<void> save();
    void openFormats();

    AppContext& m_context;
    PrintingSettingsForm m_form;
    bool m_loaded = false;
    PosModernTextField* m_fields[PrintingSettingsForm::FieldCount] = {};
    QHash<QString, QList<QCheckBox*>> m_switches;
    LogoView* m_a4Logo = nullptr;
    LogoView* m_thermalLogo = nullptr;
    LogoView* m_scannerLogo = nullptr;
    std::optional<QString> m_a4Pick;
    std::optional<QString> m_thermalPick;
    ui::ToggleSwitch* m_print = nullptr;
    QComboBox* m_language = nullptr;
    QComboBox* m_size = nullptr;
    QPushButton* m_continue = nullptr;
    bool m_saving = false;
    bool m_picking = false;
    state::WatchHandle m_watch;
};

} // namespace orvella::settings
