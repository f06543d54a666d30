/*
 * Builds the matrix once from the template rows and keeps two parallel lists: the module keys and,
 * for each module, five check box pointers that are null where the action does not apply. The grid
 * stores no permissions itself: showRows asks a callback for them, and a user's click goes out as
 * toggled for the owner to record. List indices start at 0, while layout row 0 is the heading, so
 * module i sits in layout row i + 1. Arrow keys are caught by an event filter on the boxes and
 * turned into a walk over the same cell list.
 */
#include "users/ui/permission_grid.h"

#include "core/session/permission_template.h"
#include "core/l10n/s.h"
#include "core/ui/layout_kit.h"
#include "core/ui/style_kit.h"
#include "core/ui/text_look.h"
#include "core/ui/theme_roles.h"
#include "users/ui/users_style.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>

namespace orvella::users {

namespace pt = permission_template;

PermissionGrid::PermissionGrid(QWidget* parent)
    : QWidget(parent)
{
    const S& s = S::of(this);
    setObjectName(QStringLiteral("permissionGrid"));
    m_layout = ui::grid(this, {16, 8, 16, 8});
    m_layout->setHorizontalSpacing(12);
    // No gap between rows, so the divider drawn just under one row is also the top edge of the
    // next.
    m_layout->setVerticalSpacing(0);
    // The order matters: action n belongs to heading n + 2, so the five headings after the feature
    // must follow the order of the template's actions.
    const QStringList headings { s.sNo(), s.feature(), s.read(), s.create(), s.update(), s.delete_(),
        s.viewPrice() };
    for (int column = 0; column < headings.size(); ++column) {
        auto* heading = ui::plainLabel(headings.at(column), this);
        heading->setObjectName(QStringLiteral("permissionHeading%1").arg(column));
        heading->setMinimumHeight(44);
        heading->setAlignment(column == 1 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        ui::setTextLook(heading, 13, 700, ui::role::kInk);
        m_layout->addWidget(heading, 0, column);
    }
    // The feature column is three times as wide as the others.
    m_layout->setColumnStretch(0, 1);
    m_layout->setColumnStretch(1, 3);
    for (int column = 2; column < 7; ++column)
        m_layout->setColumnStretch(column, 1);

    // Both the layout row and the serial shown to the user; it starts at 1 because the headings
    // fill row 0.
    int row = 1;
    for (const pt::Row& entry : pt::rows()) {
        const QString module = entry.moduleKey();
        m_modules.append(module);
        auto* serial = ui::plainLabel(QString::number(row), this);
        serial->setObjectName(QStringLiteral("permissionSerial"));
        serial->setAlignment(Qt::AlignCenter);
        serial->setMinimumHeight(38);
        serial->setStyleSheet(QStringLiteral("color: %1; font-size: 13px;").arg(ui::role::kMuted.name()));
        m_layout->addWidget(serial, row, 0);
        auto* label = ui::plainLabel(pt::label(entry), this);
        label->setObjectName(QStringLiteral("permissionLabel_") + module);
        label->setStyleSheet(QStringLiteral("color: %1; font-size: 13px;").arg(ui::role::kInk.name()));
        m_layout->addWidget(label, row, 1);
        // The braces set all five pointers to null, and cells that are skipped below stay so. The
        // other methods rely on null to mean an empty cell.
        std::array<QCheckBox*, 5> cells {};
        for (int action = 0; action < 5; ++action) {
            if (!entry.has(action))
                continue;
            auto* box = new QCheckBox(this);
            box->setObjectName(QStringLiteral("perm_%1_%2")
                                   .arg(module, QLatin1StringView(pt::kActions[std::size_t(action)])));
            // The box has no text of its own, so a screen reader gets the row label and the column
            // heading: action 0 takes heading 2, "Read".
            box->setAccessibleName(pt::label(entry) + u' ' + headings.at(action + 2));
            box->setCursor(Qt::PointingHandCursor);
            // Key presses go to the focused box, not to the grid, so the grid has to listen on
            // each box.
            box->installEventFilter(this);
            // clicked comes from the user's action and not from setChecked, so filling the grid in
            // showRows is not reported as an edit. The module and action are captured by value
            // because both are locals of the loops.
            connect(box, &QCheckBox::clicked, this,
                [this, module, action](bool ticked) { Q_EMIT toggled(module, action, ticked); });
            m_layout->addWidget(box, row, action + 2, Qt::AlignCenter);
            cells[std::size_t(action)] = box;
        }
        // Appended even for a row without any box, to keep this list in step with m_modules.
        m_cells.append(cells);
        ++row;
    }
}

void PermissionGrid::showRows(const std::function<Permission(const QString& module)>& rowOf)
{
    for (int row = 0; row < m_cells.size(); ++row) {
        const Permission permission = rowOf(m_modules.at(row));
        for (int action = 0; action < 5; ++action) {
            if (QCheckBox* box = m_cells.at(row)[std::size_t(action)])
                box->setChecked(permission.isGranted(action));
        }
    }
}

// Null means either an index out of range or a cell without a box, so callers must test the
// result.
QCheckBox* PermissionGrid::cell(int row, int action) const
{
    if (row < 0 || row >= m_cells.size() || action < 0 || action >= 5)
        return nullptr;
    return m_cells.at(row)[std::size_t(action)];
}

QCheckBox* PermissionGrid::cell(const QString& module, int action) const
{
    // An unknown module gives index -1, which the range check above turns into null.
    return cell(int(m_modules.indexOf(module)), action);
}

// Starts one step away and goes on in a straight line to the first box. From action 0 with actions
// 1 and 2 empty, Right lands on action 3. It does not wrap: if the edge comes first, the focus
// stays where it is.
void PermissionGrid::moveFrom(int row, int action, int rowStep, int actionStep)
{
    for (int r = row + rowStep, a = action + actionStep; r >= 0 && r < m_cells.size() && a >= 0 && a < 5;
         r += rowStep, a += actionStep) {
        if (QCheckBox* box = cell(r, a)) {
            box->setFocus(Qt::OtherFocusReason);
            // Finds the nearest scroll area around the grid, if there is one, and brings the box
            // into view with 40 pixels to spare sideways and 60 up and down.
            for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
                if (auto* scroll = qobject_cast<QScrollArea*>(w)) {
                    scroll->ensureWidgetVisible(box, 40, 60);
                    break;
                }
            }
            return;
        }
    }
}

bool PermissionGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down) {
            for (int row = 0; row < m_cells.size(); ++row) {
                for (int action = 0; action < 5; ++action) {
                    if (m_cells.at(row)[std::size_t(action)] != watched)
                        continue;
                    if (key == Qt::Key_Left)
                        moveFrom(row, action, 0, -1);
                    else if (key == Qt::Key_Right)
                        moveFrom(row, action, 0, 1);
                    else if (key == Qt::Key_Up)
                        moveFrom(row, action, -1, 0);
                    else
                        moveFrom(row, action, 1, 0);
                    // The key is consumed even when no box was found in that direction, so the
                    // check box's own arrow handling and any scroll area around it do not act on
                    // it as well.
                    return true;
                }
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PermissionGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QPen(ui::role::kBorder, 1));
    // Thin dividers under the heading and between the rows.
    for (int row = 0; row < m_layout->rowCount() - 1; ++row) {
        // Column 0 has an item in every row, so its cell gives the row's bottom edge. With a
        // heading and three modules there are four rows and lines under rows 0 to 2, none under
        // the last.
        const QRect cellRect = m_layout->cellRect(row, 0);
        const int y = cellRect.bottom() + 1;
        painter.drawLine(0, y, width(), y);
    }
}

} // namespace orvella::users
