#pragma once

#include "account/logic/business_category.h"
#include "core/runtime/core_fwd.h"
#include "core/session/business_information_model.h"
#include "core/state/watch_handle.h"

#include <QCoroTask>
#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace orvella::settings {

class LogoView;

// The business profile form: the logo, the category, the name, phone, address and VAT or GST
// title and number, over the record current when it opened. Save sends these alone (and the
// logo when one was picked), so every other setting stays as stored; on success the record is
// read again and the form closes, on failure it keeps everything typed.
class EditProfile final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EditProfile)
public:
    EditProfile(AppContext& context, BusinessInformationModel profile, QWidget* parent = nullptr);
    ~EditProfile() override;

    const std::optional<BusinessCategory>& selectedCategory() const { return m_selectedCategory; }
    const std::optional<QString>& pickedImage() const { return m_pickedImage; }
    bool isWideLayout() const { return m_wide; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildForm();
    void showCategories();
    void retry();
    void arrange();
    QCoro::Task<void> pickImage();
    QCoro::Task<void> save();

    AppContext& m_context;
    BusinessInformationModel m_profile;
    QStackedWidget* m_pages = nullptr;
    QLabel* m_error = nullptr;
    QWidget* m_card = nullptr;
    QWidget* m_logoPanel = nullptr;
    QWidget* m_fieldsPanel = nullptr;
    QList<QWidget*> m_fieldBoxes;
    LogoView* m_logo = nullptr;
    QComboBox* m_category = nullptr;
    PosModernTextField* m_name = nullptr;
    PosModernTextField* m_phone = nullptr;
    PosModernTextField* m_address = nullptr;
    PosModernTextField* m_vatTitle = nullptr;
    PosModernTextField* m_vatNumber = nullptr;
    QPushButton* m_save = nullptr;
    BusinessCategoryList m_categories;
    std::optional<BusinessCategory> m_selectedCategory;
    std::optional<QString> m_pickedImage;
    bool m_categoryPreselected = false;
    bool m_wide = true;
    bool m_saving = false;
    bool m_picking = false;
    state::WatchHandle m_watch;
};

} // namespace orvella::settings
