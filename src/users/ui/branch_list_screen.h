#pragma once

#include "core/runtime/core_fwd.h"

#include <QCoroTask>
#include <QString>
#include <QWidget>

class QLineEdit;

namespace orvella::users {

class BranchListWidget;

// The branch list page: a title bar with a shop icon, "Branch List" and "Create Branch"
// ("createBranchButton", always enabled: the form asks for the right when it saves), and the
// branch list with a search field, focused when the page opens. The search text is kept trimmed
// and lower-cased. A successful switch or exit closes the page, back to the branch hub.
class BranchListScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BranchListScreen)
public:
    explicit BranchListScreen(state::ProviderContainer& container, QWidget* parent = nullptr);

    // The question before a switch (isSwitch) or an exit: "Switch Branch?" / "Exit Branch"
    // with Cancel and "Switch" / "Exit"; true only when confirmed. Part names "branchSwitch..."
    // (see QuestionDialog).
    static QCoro::Task<bool> switchDialog(QWidget* context, bool isSwitch);

    const QString& searchText() const { return m_searchText; }
    BranchListWidget* list() const { return m_list; }
    QLineEdit* searchField() const { return m_search; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    state::ProviderContainer& m_container;
    QLineEdit* m_search = nullptr;
    BranchListWidget* m_list = nullptr;
    QString m_searchText;
    bool m_focused = false;
};

} // namespace orvella::users
