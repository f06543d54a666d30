#pragma once

#include "users/logic/branch_list_model.h"

#include <QFrame>
#include <QString>
#include <QStringList>

class QToolButton;

namespace orvella::users {

// One branch of the list: a shop front (a check mark in a circle for the current branch, which
// also has a thicker green frame and the badge "Current"), the name ("n/a" without one), the
// address on one line ("No address provided" without one), the phone on a line of its own when
// there is one, and a menu button ("branchCardMenu") with the entries given ("view", "edit",
// "delete"). A click outside the menu, Return or Space taps the card; Delete asks for the
// "delete" entry when the menu has it; Up and Down ask to move to the card above or below.
class BranchCard final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BranchCard)
public:
    struct Texts {
        QString current;
        QString view;
        QString edit;
        QString remove;
    };

    BranchCard(const BranchData& branch, bool isCurrent, const QStringList& menuEntries, const Texts& texts,
        QWidget* parent = nullptr);

    const BranchData& branch() const { return m_branch; }
    bool isCurrent() const { return m_current; }
    const QStringList& menuEntries() const { return m_entries; }
    QToolButton* menuButton() const { return m_menuButton; }

Q_SIGNALS:
    void tapped();
    void menuAction(const QString& action);
    void moveRequested(int step);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    BranchData m_branch;
    bool m_current;
    QStringList m_entries;
    QToolButton* m_menuButton = nullptr;
};

} // namespace orvella::users
