#pragma once

#include <QWidget>

namespace orvella::state {
class ProviderContainer;
}

namespace orvella::hrm {

// The human-resources menu: eight rows for everyone (the leave group holding leave types and
// leave requests; every list checks its own rights), then the Reports group with the reports
// the user's rights allow. Both groups start closed. Each entry pushes its page on the
// navigator. Object names: "hrmScreen", "hrmEntry_<title key>", "hrmGroup_<title key>".
// From the keyboard: Tab, Up and Down move the highlight (a ring on the entry), Return, Enter
// and Space open the highlighted entry (or open and close its group).
class HrmScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HrmScreen)
public:
    explicit HrmScreen(state::ProviderContainer& container, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    state::ProviderContainer& m_container;
};

} // namespace orvella::hrm
