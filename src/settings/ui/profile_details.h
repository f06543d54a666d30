#pragma once

#include "core/runtime/core_fwd.h"
#include "core/state/watch_handle.h"

#include <QWidget>

#include <optional>

class QLabel;
class QStackedWidget;

namespace orvella::settings {

// The business profile as the server holds it: the logo, name and category in a sidebar, and
// contact data, balances (as the server sent them), the VAT or GST data and the way to the
// password change beside it; the sidebar stands above the content in a window of 800 pixels
// or less. Edit opens the profile form. Redrawn whenever the business record changes.
class ProfileDetails final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProfileDetails)
public:
    static constexpr int kWideWindow = 800;

    explicit ProfileDetails(AppContext& context, QWidget* parent = nullptr);
    ~ProfileDetails() override;

    bool isWideLayout() const { return m_wide; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showRecord();
    void buildPage(const std::optional<BusinessInfoData>& record);
    QWidget* buildLeftSidebar(const std::optional<BusinessInfoData>& record);
    QWidget* buildRightContent(const std::optional<BusinessInfoData>& record);
    void openEdit();
    void openChangePassword();
    bool windowIsWide() const;

    AppContext& m_context;
    QStackedWidget* m_pages = nullptr;
    QLabel* m_error = nullptr;
    QWidget* m_page = nullptr;
    bool m_wide = true;
    state::WatchHandle m_watch;
};

} // namespace orvella::settings
