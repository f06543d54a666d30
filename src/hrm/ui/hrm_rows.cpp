/*
 * Turns HR records into display text and shows them as rows of a list. The model takes the records
 * together with the indexes to show and builds a row's texts on each request; the delegate fetches
 * them under TextsRole, once to choose the height and again to paint. The details sheet and the
 * delete question have functions of their own that read the record directly. A report flag picks
 * between the wording of a module's list and that of its report. Clicks on the painted icons come
 * back through the delegate, which signals them and keeps a flag until it is asked.
 */
#include "hrm/ui/hrm_rows.h"
#include "hrm/ui/hrm_form_parts.h"

#include "core/net/api_config.h"
#include "core/ui/theme_roles.h"
#include "core/widgets/picture_cache.h"
#include "core/widgets/picture_url.h"
#include "hrm/logic/day_time.h"
#include "hrm/logic/hrm_rules.h"
#include "core/l10n/s.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QPainterPath>
#include <QPainter>

#include <utility>

namespace orvella::hrm {

namespace {

const QColor kInk(0x1F, 0x29, 0x37);
const QColor kOrange(0xF5, 0x9E, 0x0B);
const QColor kDivider(0xE5, 0xE7, 0xEB);

// An empty text counts as missing here: both an absent field and "" give the fallback, so a row
// never shows a blank where a placeholder is expected.
QString orText(const std::optional<QString>& text, const QString& fallback)
{
    return text && !text->isEmpty() ? *text : fallback;
}

QString s(const char* key)
{
    return S::byKey(QString::fromLatin1(key));
}

QString activeWord(const HrmRecord& record)
{
    // A leave type keeps a stored status other than 1 or 0 as it is, and shows it as its form
    // does: "N/A".
    if (record.module() == ModuleId::LeaveTypes) {
        // A missing status skips this test and falls through to the two-word choice below. A
        // stored 2 gives "N/A", while 1 and 0 go on to active or inactive.
        const auto status = record.number("status");
        if (status && status->toDouble() != 1.0 && status->toDouble() != 0.0)
            return QStringLiteral("N/A");
    }
    return isStatusOne(record) ? s("active") : s("inactive");
}

// "08:30 AM". The report also reads one-digit parts ("8:30:0").
QString attendanceTime(const std::optional<QString>& stored, bool report)
{
    const QString na = QStringLiteral("N/A");
    return report ? daytime::looseToListed(stored, na) : daytime::storedToListed(stored, na);
}

} // namespace

// Fills only the parts a module uses. The painter reads empty parts as instructions: no subtitle
// or badge leaves that piece out, and no columns makes the row shorter.
RowTexts rowTexts(const HrmRecord& r, const QString& symbol, bool report)
{
    RowTexts t;
    const QString na = QStringLiteral("n/a");
    switch (r.module()) {
    case ModuleId::Departments:
    case ModuleId::Designations:
    case ModuleId::LeaveTypes:
        t.title = orText(r.text("name"), na);
        t.subtitle = orText(r.text("description"), na);
        // A department's row carries no badge; its status appears only on the details sheet.
        if (r.module() != ModuleId::Departments) {
            t.badge = activeWord(r);
            t.badgeColour = isStatusOne(r) ? ui::role::kSuccess : ui::role::kIcon;
        }
        break;
    case ModuleId::Shifts:
        t.title = orText(r.text("name"), na);
        // Only the exact word "yes" gives a break line. An absent field compares unequal, so the
        // subtitle then stays empty and nothing is drawn for it.
        if (r.text("break_status") == QStringLiteral("yes"))
            t.subtitle = s("breakTime") + QStringLiteral(": ")
                + daytime::storedToListed(r.text("start_break_time"), na) + QStringLiteral(" - ")
                + daytime::storedToListed(r.text("end_break_time"), na);
        t.columns = { { daytime::storedToListed(r.text("start_time"), na), s("startTime") },
            { daytime::storedToListed(r.text("end_time"), na), s("endTime") } };
        break;
    case ModuleId::Employees:
        t.title = orText(r.text("name"), QStringLiteral("N/A"));
        t.avatar = true;
        // get_ref needs a JSON string, so the type is checked first. A null or a number leaves the
        // path empty, and the circle then falls back to the initial.
        if (const Json* image = r.any("image"); image && image->is_string())
            t.image = toQString(image->get_ref<const std::string&>());
        // Trimmed before the first letter is taken, so "  anna" gives "A" and not a space. A name
        // of blanks only leaves the initial empty, and the circle is drawn without a letter.
        if (const auto name = r.text("name"); name && !name->trimmed().isEmpty())
            t.initial = name->trimmed().left(1).toUpper();
        t.subtitle = orText(r.text("phone"), QStringLiteral("N/A"));
        t.columns = { { r.refName("designation", QStringLiteral("N/A")), s("designation") },
            { r.refName("department", QStringLiteral("N/A")), s("department") } };
        break;
    case ModuleId::Attendance:
        t.title = r.refName("employee", QStringLiteral("N/A Employee"));
        t.subtitle = daytime::wireToListed(r.text("date"), QStringLiteral("N/A"));
        t.columns = { { attendanceTime(r.text("time_in"), report), s("timeIn") },
            { attendanceTime(r.text("time_out"), report), s("timeOut") },
            { orText(r.text("duration"), QStringLiteral("N/A")), s("duration") } };
        break;
    case ModuleId::LeaveRequests: {
        t.title = r.refName("employee", QStringLiteral("N/A Employee"));
        t.subtitle = r.refName("leave_type", QStringLiteral("N/A Type"));
        const auto status = r.text("status");
        // The badge shows the status in capitals, "pending" as "PENDING", but the colour is looked
        // up from the text as stored.
        t.badge = status ? status->toUpper() : QStringLiteral("N/A");
        t.badgeColour = leaveStatusColour(status);
        // Month and first day as received; the list ends with the last day, the report with the
        // number of days.
        const QString none = QStringLiteral("N/A");
        const auto days = r.number("leave_duration");
        t.columns
            = { { r.textOr("month", none), s("month") }, { r.textOr("start_date", none), s("startDate") },
                  report ? QPair<QString, QString>(days ? days->toString() : none, s("durationDays"))
                         : QPair<QString, QString>(r.textOr("end_date", none), s("endDate")) };
        break;
    }
    case ModuleId::Holidays: {
        // Day names and formats follow the language chosen in the app, not the locale of the
        // system.
        const QLocale ui(S::localeName());
        t.title = orText(r.text("name"), na);
        t.subtitle = r.refName("branch", na);
        t.columns
            = { { daytime::holidayDay(r.text("start_date"), ui, QStringLiteral("N/A")), s("startDate") },
                  { daytime::holidayDay(r.text("end_date"), ui, QStringLiteral("N/A")), s("endDate") } };
        break;
    }
    case ModuleId::Payroll: {
        t.title = r.refName("employee", QStringLiteral("N/A Employee"));
        t.subtitle = orText(r.text("date"), QStringLiteral("N/A Date"));
        const bool paid = report ? paidInReport(r) : paidInList(r);
        const QString word = report ? (paid ? QStringLiteral("Paid") : QStringLiteral("Unpaid"))
                                    : (paid ? s("paid") : s("unPaid"));
        // The status word has to stay the last column. No badge is set for payroll, and the
        // painter gives a badge colour without a badge to the last column, so a column added
        // behind it would take the colour instead.
        t.columns = { { amountText(r.number("amount"), symbol), s("amount") },
            { paymentSummary(r), s("payment") }, { word, s("status") } };
        // Unpaid is orange in the list and takes the danger colour in the report; paid has the
        // same colour in both.
        t.badgeColour = paid ? ui::role::kSuccess : (report ? ui::role::kDanger : kOrange);
        break;
    }
    }
    return t;
}

// Rows appear in the order they are written here. The description is an optional: where the field
// is passed on directly an absent one stays absent, while orText turns it into a text, so the
// sheet then has a description in every case.
DetailTexts detailTexts(const HrmRecord& r, const QString& symbol, bool report)
{
    DetailTexts d;
    const QString na = QStringLiteral("N/A");
    // Shorthand for the common case with "N/A" as placeholder. Rows that use "n/a" or another
    // fallback call orText themselves.
    auto text = [&](const char* key) { return orText(r.text(key), na); };
    switch (r.module()) {
    case ModuleId::Departments:
        d.rows = { { s("department"), orText(r.text("name"), QStringLiteral("n/a")) },
            { s("status"), activeWord(r) } };
        d.description = orText(r.text("description"), s("noDescriptionAvailableForThisDepartment"));
        break;
    case ModuleId::Designations:
        d.rows = { { s("designation"), orText(r.text("name"), QStringLiteral("n/a")) },
            { s("status"), activeWord(r) } };
        d.description = r.text("description");
        break;
    case ModuleId::LeaveTypes:
        d.rows = { { s("name"), text("name") }, { s("status"), activeWord(r) } };
        d.description = r.text("description");
        break;
    case ModuleId::Shifts: {
        const auto bs = r.text("start_break_time");
        const auto be = r.text("end_break_time");
        // The sheet goes by the two times and not by break_status, which the list row uses. Both
        // must be present and not empty: a start of "12:00:00" without an end shows "N/A" and not
        // half a range.
        const bool breaks = bs && !bs->isEmpty() && be && !be->isEmpty();
        d.rows = { { s("shift"), orText(r.text("name"), QStringLiteral("n/a")) },
            { s("startTime"), daytime::storedToListed(r.text("start_time"), QStringLiteral("n/a")) },
            { s("endTime"), daytime::storedToListed(r.text("end_time"), QStringLiteral("n/a")) },
            { s("breakTime"),
                breaks ? daytime::storedToListed(bs, QStringLiteral("n/a")) + QStringLiteral(" - ")
                        + daytime::storedToListed(be, QStringLiteral("n/a"))
                       : na },
            { s("breakDuration"), text("break_time") }, { s("status"), activeWord(r) } };
        break;
    }
    case ModuleId::Employees:
        d.showImage = true;
        if (const Json* image = r.any("image"); image && image->is_string())
            d.image = toQString(image->get_ref<const std::string&>());
        d.rows = { { QStringLiteral("Full Name"), text("name") },
            { QStringLiteral("Designation "), r.refName("designation", na) },
            { QStringLiteral("Department "), r.refName("department", na) },
            { QStringLiteral("Email "), text("email") }, { QStringLiteral("Phone "), text("phone") },
            { QStringLiteral("Country"), text("country") },
            // The business's own currency, not a fixed "$".
            { QStringLiteral("Salary"), amountText(r.number("amount"), symbol) },
            { QStringLiteral("Gender"), text("gender") }, { QStringLiteral("Shift"), r.refName("shift", na) },
            { QStringLiteral("Birth Date"), text("birth_date") },
            { QStringLiteral("Join Date"), text("join_date") },
            { QStringLiteral("Status"), text("status") } };
        break;
    case ModuleId::Attendance:
        d.rows = { { QStringLiteral("Employee"), r.refName("employee", na) },
            { QStringLiteral("Shift"), r.refName("shift", na) }, { QStringLiteral("Month"), text("month") },
            { QStringLiteral("Date"), daytime::wireToListed(r.text("date"), na) },
            { QStringLiteral("Time In"), attendanceTime(r.text("time_in"), report) },
            { QStringLiteral("Time Out"), attendanceTime(r.text("time_out"), report) } };
        // The report shows no description part for a record without a note.
        if (report)
            d.description = r.text("note");
        else
            d.description = orText(r.text("note"), s("noNoteProvided"));
        break;
    case ModuleId::LeaveRequests: {
        const auto days = r.number("leave_duration");
        const auto status = r.text("status");
        // The list's labels are fixed English texts, the report's come from the messages.
        auto label = [report](const char* key, const char* english) {
            // Both spellings are passed at each call, so a new row needs a message key for the
            // report as well as an English text for the list.
            return report ? s(key) : QString::fromLatin1(english);
        };
        d.rows = { { label("name", "Name"), r.refName("employee", na) },
            { label("department", "Department"), r.refName("department", na) },
            { label("leaveType", "Leave Type"), r.refName("leave_type", na) },
            { label("month", "Month"), text("month") },
            { label("startDate", "Start Date"), text("start_date") },
            { label("endDate", "End Date"), text("end_date") },
            { label("leaveDuration", "Leave Duration"), days ? days->toString() : QStringLiteral("0") },
            { label("status", "Status"), status ? status->toUpper() : na } };
        // The report passes the note unchanged: none gives no description part.
        if (report)
            d.description = r.text("description");
        else
            d.description = orText(r.text("description"), s("noDescriptionProvided"));
        break;
    }
    case ModuleId::Holidays:
        d.rows = { { s("name"), text("name") }, { s("branch"), r.refName("branch", na) },
            { s("startDate"), text("start_date") }, { s("endDate"), text("end_date") } };
        d.description = r.text("description");
        break;
    case ModuleId::Payroll: {
        // One payment per line: two names are joined by a line break into a single value, so this
        // row can be taller than the others. No payments gives "N/A".
        const QStringList payments = paymentNames(r);
        // The year is asked for under exactly this spelling of the key; changing it here alone
        // would ask for a different field.
        d.rows = { { s("employee"), r.refName("employee", na) }, { s("paymentYear"), text("payemnt_year") },
            { s("month"), text("month") }, { s("date"), text("date") },
            { s("amount"), amountText(r.number("amount"), symbol) },
            { s("paymentDetails"), payments.isEmpty() ? na : payments.join(u'\n') } };
        d.description = orText(r.text("note"), na);
        d.descriptionTitle = QStringLiteral("Note : ");
        break;
    }
    }
    return d;
}

// Three outcomes: with no word set for the module, the record's own name; with a word, that word;
// and with deleteNamesEmployee also set, the employee's name, for which the word is only the
// fallback.
QString deleteName(const HrmRecord& r)
{
    const ListTexts& texts = module(r.module()).listTexts;
    if (texts.deleteName.text.empty())
        return r.textOr("name", QStringLiteral("n/a"));
    const QString word = form::textOf(texts.deleteName);
    return texts.deleteNamesEmployee ? r.refName("employee", word) : word;
}

HrmRowsModel::HrmRowsModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

// Records, indexes, symbol and flag change together inside one reset, because the indexes mean
// nothing against another list. Each value in rows must be a valid position in records; recordAt
// does not check it. Pointers from recordAt do not outlive this call.
void HrmRowsModel::setRecords(QList<HrmRecord> records, QList<int> rows, QString symbol, bool report)
{
    beginResetModel();
    m_report = report;
    m_records = std::move(records);
    m_rows = std::move(rows);
    m_symbol = std::move(symbol);
    endResetModel();
}

// Translates a visible row to a record through the index list. With rows {4, 1}, row 0 is
// records[4] and row 1 is records[1]; row 2 or -1 gives null, which callers have to test.
const HrmRecord* HrmRowsModel::recordAt(int row) const
{
    if (row < 0 || row >= m_rows.size())
        return nullptr;
    return &m_records[m_rows[row]];
}

int HrmRowsModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat, so an item has no children. Returning the size for a valid parent would
    // make it look like an endless tree.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant HrmRowsModel::data(const QModelIndex& index, int role) const
{
    const HrmRecord* record = recordAt(index.row());
    if (!record)
        return {};
    // The texts are built anew on each request and not kept, so they follow the current language
    // and records, but rowTexts has to stay cheap: sizing and painting a row each call it.
    if (role == TextsRole)
        return QVariant::fromValue(rowTexts(*record, m_symbol, m_report));
    // The title alone stands for the row where Qt wants plain text, such as keyboard search and
    // screen readers.
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return rowTexts(*record, m_symbol, m_report).title;
    return {};
}

HrmRowDelegate::HrmRowDelegate(bool actions, QObject* parent, PictureCache* pictures)
    : QStyledItemDelegate(parent)
    , m_actions(actions)
    , m_pictures(pictures)
{
}

// The parent given to the constructor should be the item view, since it is what the cache is told
// the picture is for; another kind of parent passes null. Without a cache, or once it has been
// destroyed, the result is a null image and the painter draws the initial.
QImage HrmRowDelegate::picture(const QString& path) const
{
    const QUrl url = path.isEmpty() ? QUrl() : serverPictureUrl(path, APIConfig::domain());
    return m_pictures ? m_pictures->forView(url, qobject_cast<QAbstractItemView*>(parent())) : QImage();
}

bool HrmRowDelegate::takeIconClick()
{
    // Reads and clears in one step, so a second question about the same click gets false.
    return std::exchange(m_iconTookClick, false);
}

QRect HrmRowDelegate::editRect(const QRect& row)
{
    // Painting and hit testing both use this rectangle, so the glyph and its clickable area cannot
    // drift apart. In a row 104 high the icon starts 38 below the top. It spans right - 76 to
    // right - 49, which leaves 8 pixels before the delete icon at right - 40.
    return QRect(row.right() - 76, row.top() + (row.height() - 28) / 2, 28, 28);
}

QRect HrmRowDelegate::deleteRect(const QRect& row)
{
    return QRect(row.right() - 40, row.top() + (row.height() - 28) / 2, 28, 28);
}

QSize HrmRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    Q_UNUSED(option)
    const auto texts = index.data(HrmRowsModel::TextsRole).value<RowTexts>();
    // These heights belong to the fixed offsets in paint: 64 holds title and subtitle, and 104
    // adds the line of columns. A change to fonts or gaps there needs a change here.
    return QSize(400, texts.columns.isEmpty() ? 64 : 104);
}

void HrmRowDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto t = index.data(HrmRowsModel::TextsRole).value<RowTexts>();
    painter->save();
    const QRect r = option.rect;
    const bool selected = option.state & QStyle::State_Selected;
    painter->fillRect(r, selected ? QColor(0xEE, 0xF2, 0xFF) : Qt::white);
    // With icons 90 pixels stay free on the right, 14 more than the edit icon's left edge needs,
    // so texts end before it. Without them only the 16 pixel margin remains.
    const int right = m_actions ? r.right() - 90 : r.right() - 16;
    QFont bold = option.font;
    bold.setBold(true);
    bold.setPixelSize(15);
    QFont small = option.font;
    small.setPixelSize(13);
    int left = r.left() + 16;
    if (t.avatar) {
        const QRect circle(left, r.top() + 10, 40, 40);
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(0xFD, 0xE8, 0xE9));
        painter->drawEllipse(circle);
        if (const QImage image = picture(t.image); !image.isNull()) {
            // The photo fills the circle, cropped to it.
            painter->save();
            QPainterPath clip;
            clip.addEllipse(QRectF(circle));
            painter->setClipPath(clip);
            // Scaled by the shorter side, so no gap is left in the circle's box: a 200 x 100 photo
            // becomes 80 x 40, and centring it cuts about 20 pixels off each side.
            const QSizeF fitted = QSizeF(image.size()).scaled(QSizeF(circle.size()), Qt::KeepAspectRatioByExpanding);
            painter->drawImage(
                QRectF(QPointF(circle.center()) - QPointF(fitted.width(), fitted.height()) / 2 + QPointF(0.5, 0.5), fitted),
                image);
            // Drops the clip; otherwise the title, columns and icons painted next would be cut to
            // the circle as well.
            painter->restore();
        } else {
            QFont letter = option.font;
            letter.setBold(true);
            letter.setPixelSize(17);
            painter->setFont(letter);
            painter->setPen(QColor(0xC5, 0x21, 0x27));
            painter->drawText(circle, Qt::AlignCenter, t.initial);
        }
        // QRect's right edge is its last pixel, so 13 gives a gap of 12. In a row starting at 0
        // the circle covers 16 to 55 and the text starts at 68.
        left = circle.right() + 13;
    }
    painter->setFont(bold);
    painter->setPen(kInk);
    const QFontMetrics bm(bold);
    const QRect titleRect(left, r.top() + 10, right - left, bm.height());
    painter->drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter,
        bm.elidedText(t.title, Qt::ElideRight, titleRect.width()));
    painter->setFont(small);
    const QFontMetrics sm(small);
    int x = left;
    const int subtitleTop = titleRect.bottom() + 4;
    if (!t.subtitle.isEmpty()) {
        painter->setPen(ui::role::kNeutral);
        // Keeps 120 pixels for the badge behind the subtitle, but never goes below 40. In a row
        // 400 wide with icons and no avatar, right is 309 and x is 16, so the subtitle may take
        // 173.
        const QString sub = sm.elidedText(t.subtitle, Qt::ElideRight, std::max(40, right - x - 120));
        painter->drawText(
            QRect(x, subtitleTop, sm.horizontalAdvance(sub) + 2, sm.height()), Qt::AlignLeft, sub);
        // The badge follows the text as drawn, after shortening. With no subtitle x stays at the
        // left edge and the badge takes its place.
        x += sm.horizontalAdvance(sub) + 12;
    }
    if (!t.badge.isEmpty()) {
        const QRect badge(x, subtitleTop - 1, sm.horizontalAdvance(t.badge) + 16, sm.height() + 2);
        QColor ground = t.badgeColour;
        ground.setAlphaF(0.1);
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(ground);
        painter->drawRoundedRect(badge, 6, 6);
        painter->setPen(t.badgeColour);
        painter->drawText(badge, Qt::AlignCenter, t.badge);
    }
    if (!t.columns.isEmpty()) {
        const int top = subtitleTop + sm.height() + 10;
        // Columns start at the row's margin, below the avatar, and share the width evenly. With
        // 400 pixels, icons and three columns this is 293 / 3 = 97, so the second starts at 113
        // and each cell is 89 wide. The check for an empty list above also prevents a division by
        // zero.
        const int width = (right - r.left() - 16) / int(t.columns.size());
        for (qsizetype i = 0; i < t.columns.size(); ++i) {
            const QRect cell(r.left() + 16 + int(i) * width, top, width - 8, bm.height() + sm.height() + 4);
            painter->setFont(bold);
            // The payroll status takes its colour.
            const bool coloured = t.badge.isEmpty() && t.badgeColour.isValid() && i == t.columns.size() - 1;
            painter->setPen(coloured ? t.badgeColour : kInk);
            painter->drawText(cell, Qt::AlignLeft | Qt::AlignTop,
                bm.elidedText(t.columns[i].first, Qt::ElideRight, cell.width()));
            painter->setFont(small);
            painter->setPen(ui::role::kNeutral);
            painter->drawText(cell, Qt::AlignLeft | Qt::AlignBottom, t.columns[i].second);
        }
    }
    if (m_actions) {
        painter->setRenderHint(QPainter::Antialiasing);
        QFont icon = option.font;
        icon.setPixelSize(16);
        painter->setFont(icon);
        painter->setPen(ui::role::kSuccess);
        painter->drawText(editRect(r), Qt::AlignCenter, QStringLiteral("\u270E"));
        painter->setPen(ui::role::kDanger);
        painter->drawText(deleteRect(r), Qt::AlignCenter, QStringLiteral("\u2716"));
    }
    // Covers the last two pixel rows of the item, inside its rectangle, and comes last so that
    // nothing is painted over it.
    painter->fillRect(QRect(r.left(), r.bottom() - 1, r.width(), 2), kDivider);
    painter->restore();
}

bool HrmRowDelegate::editorEvent(
    QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    // A new press starts a new click. Without this, a flag that nobody asked for would make the
    // next ordinary click on a row look like an icon's.
    if (event->type() == QEvent::MouseButtonPress)
        m_iconTookClick = false;
    if (m_actions && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The view reports its click after this release: the icon's click is not the row's.
        if (editRect(option.rect).contains(mouse->position().toPoint())) {
            // Set before the signal, since a directly connected slot runs inside the emit and may
            // already ask. Returning true then marks the release as handled.
            m_iconTookClick = true;
            emit editClicked(index.row());
            return true;
        }
        if (deleteRect(option.rect).contains(mouse->position().toPoint())) {
            m_iconTookClick = true;
            emit deleteClicked(index.row());
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

} // namespace orvella::hrm
