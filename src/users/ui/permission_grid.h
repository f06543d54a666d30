#pragma once

#include "users/logic/staff_user_record.h"

#include <QString>
#include <QVector>
#include <QWidget>

#include <array>
#include <functional>

class QCheckBox;
class QGridLayout;

namespace orvella::users {

// The staff form's matrix: a heading row ("S.No.", "Feature", "Read", "Create", "Update",
// "Delete", "View Price") and one row per module of the permission template in its order,
// each with its serial, its label and five cells; a cell is a check box ("perm_<module>_<action>")
// where the action applies and empty where it does not. Tab and the arrow keys move between
// the boxes (the arrows skip empty cells), Space toggles the one with the focus.
class PermissionGrid final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PermissionGrid)
public:
    explicit PermissionGrid(QWidget* parent = nullptr);

    // Ticks each box by what its row shows: ticked exactly when the value is "1".
    void showRows(const std::function<Permission(const QString& module)>& rowOf);

    int rowCount() const { return int(m_cells.size()); }
    QCheckBox* cell(int row, int action) const;
    QCheckBox* cell(const QString& module, int action) const;

Q_SIGNALS:
    // The user ticked or unticked a box.
    void toggled(const QString& module, int action, bool ticked);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void moveFrom(int row, int action, int rowStep, int actionStep);

    QGridLayout* m_layout = nullptr;
    QStringList m_modules;
    QVector<std::array<QCheckBox*, 5>> m_cells;
};

} // namespace orvella::users
