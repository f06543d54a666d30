/*
 * Shows the business record as a page to read and opens the screens that change it. A stack holds
 * a loading, an error and a content page, and showRecord picks one from the state of
 * businessInfoProvider. It runs again when the record, the language or the session's currency
 * changes, and when a resize carries the window across the wide limit. The content is not patched
 * in place: buildPage deletes the old widgets and builds the sidebar and the right column anew
 * from the record it is given, so no pointers into them are kept between builds.
 */
#include "settings/ui/profile_details.h"

#include "account/ui/account_screens.h"
#include "core/navigation/navigator.h"
#include "core/runtime/app_context.h"
#include "core/session/business_info_provider.h"
#include "core/session/session.h"
#include "core/state/provider_container.h"
#include "core/l10n/follow_language.h"
#include "core/l10n/s.h"
#include "core/ui/layout_kit.h"
#include "core/ui/panel_parts.h"
#include "core/ui/theme_roles.h"
#include "core/widgets/painted_elided_label.h"
#include "settings/ui/logo_view.h"
#include "settings/ui/settings_icons.h"
#include "settings/ui/settings_screens.h"
#include "settings/ui/settings_style.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>

namespace orvella::settings {

namespace {

// Applied only in the wide layout, where the sidebar stands beside the content.
constexpr int kSidebarWidth = 280;

// Treats an absent value and an empty one alike, so that a tile does not show a blank line: both
// give "N/A".
QString orNa(const std::optional<QString>& value)
{
    return value && !value->isEmpty() ? *value : QStringLiteral("N/A");
}

// The heading of a section, in capitals.
QLabel* sectionHeader(const QString& text, QWidget* parent)
{
    auto* heading = style::label(text.toUpper(), 12, 700, ui::role::kMuted, parent);
    // font() hands out a copy, so the spacing takes effect only once the font is set back on the
    // label.
    QFont f = heading->font();
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    heading->setFont(f);
    return heading;
}

// An icon, a small label and the value on one line.
QWidget* borderedTile(const QString& icon, const QString& label, const QString& value, const QString& name,
    QWidget* parent, bool bold = false)
{
    auto* tile = new QWidget(parent);
    ui::styleAsCard(tile, QStringLiteral("profileTile"), Qt::white, 12);
    auto* row = ui::row(tile, {14, 10, 14, 10}, 12);
    row->addWidget(iconBadge(icon, 36, 18, 9, tile));
    auto* texts = ui::column(nullptr, 1);
    texts->addWidget(new PaintedElidedLabel(
        label, style::font(12, 500), ui::role::kMuted, PaintedElidedLabel::Fit::Stretch, tile));
    auto* shown = new PaintedElidedLabel(
        value, style::font(15, bold ? 700 : 500), ui::role::kInk, PaintedElidedLabel::Fit::Stretch, tile);
    // The name goes to the value's label and not to the tile, so a lookup by "profilePhone" finds
    // the number's text itself.
    shown->setObjectName(name);
    texts->addWidget(shown);
    row->addLayout(texts, 1);
    return tile;
}

// Makes a box with the heading in it and hands the box's column back through content, so what the
// caller adds there follows the heading. The returned box still has to be placed in a layout.
QWidget* section(const QString& heading, QWidget* parent, QBoxLayout*& content)
{
    auto* box = new QWidget(parent);
    auto* column = ui::column(box, {0, 0, 0, 0}, 8);
    column->addWidget(sectionHeader(heading, box));
    content = column;
    return box;
}

// An absent amount counts as zero: with the currency "$" its tile reads "$ 0".
QString balance(const std::optional<JsonNumber>& amount)
{
    return amount ? amount->toString() : QStringLiteral("0");
}

} // namespace

// Builds the parts that stay for the life of the screen: the title bar with the edit button, and
// the page stack. The content page is left empty until showRecord has a value for it.
ProfileDetails::ProfileDetails(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("profileDetails"));
    auto* body = new QWidget;
    auto* column = ui::column(body, {0, 0, 0, 0}, 0);
    auto* edit = new QToolButton;
    edit->setObjectName(QStringLiteral("profileEdit"));
    l10n::bindToolTip(edit, &S::edit);
    edit->setCursor(Qt::PointingHandCursor);
    edit->setIcon(settingsIcon(QStringLiteral("edit"), Qt::white, 18));
    edit->setIconSize(QSize(18, 18));
    // The radius of 20 below is half of this side, which makes the button a circle; change the two
    // together.
    edit->setFixedSize(40, 40);
    edit->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: none; border-radius: 20px; }"
                                       "QToolButton:hover, QToolButton:focus { background: %2; }")
                            .arg(ui::role::kAccent.name(), ui::role::kAccentRaised.name()));
    connect(edit, &QToolButton::clicked, this, &ProfileDetails::openEdit);
    column->addWidget(style::titleBar(&S::profile, body, edit));

    // showRecord picks the pages by number, so the order of the three addWidget calls is fixed: 0
    // is loading, 1 the error and 2 the record. The first page added is the current one until
    // showRecord chooses.
    m_pages = new QStackedWidget(body);
    m_pages->addWidget(style::loadingPage("profileLoading"));
    m_error = style::label(QString(), 14, 500, ui::role::kDanger, nullptr);
    m_error->setObjectName(QStringLiteral("profileError"));
    m_error->setAlignment(Qt::AlignCenter);
    m_error->setWordWrap(true);
    m_pages->addWidget(m_error);
    auto* scroll = ui::scrollArea(nullptr, QStringLiteral("profileScroll"));
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroll->viewport()->setAutoFillBackground(false);
    m_page = new QWidget;
    // An empty layout for the first buildPage to take apart, since it uses the page's layout
    // without a null check.
    new QVBoxLayout(m_page);
    scroll->setWidget(m_page);
    // The page shows through: setWidget() turns the fill on.
    m_page->setAutoFillBackground(false);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pages->addWidget(scroll);
    column->addWidget(m_pages, 1);

    style::installBody(this, body, context.container);
    style::closeOnEscape(this);

    // Without a container there is no record to follow, and the screen stays on the loading page.
    if (context.container) {
        m_watch = context.container->watch(businessInfoProvider, this, [this] { showRecord(); });
        // Made anew in the language of the moment.
        l10n::followLanguage(this, [this] { showRecord(); });
    }
    // The symbol is written into the balance texts as they are built, so a new currency needs a
    // new page.
    if (context.session)
        connect(context.session, &Session::currencyChanged, this, &ProfileDetails::showRecord);
}

ProfileDetails::~ProfileDetails() = default;

// Measures the top-level window, not this widget. The limit itself counts as narrow: 800 gives
// false, 801 gives true.
bool ProfileDetails::windowIsWide() const
{
    return window()->width() > kWideWindow;
}

// Rebuilds only when the window no longer fits the layout last built: going from 900 to 850 pixels
// changes nothing, while 850 to 790 turns the row into a column. m_wide changes only in buildPage,
// so a narrow window still on the loading or error page comes through here at each resize and
// merely picks that page again.
void ProfileDetails::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (windowIsWide() != m_wide)
        showRecord();
}

void ProfileDetails::showRecord()
{
    if (!m_context.container)
        return;
    const auto value = m_context.container->read(businessInfoProvider);
    // The error page is only for an error with no value to fall back on; a failed reload that
    // still carries a value keeps the record on screen. This test comes before the next one, which
    // would show such an error as loading.
    if (value.hasError() && !value.hasValue()) {
        m_error->setText(value.errorMessage());
        m_pages->setCurrentIndex(1);
        return;
    }
    if (!value.hasValue()) {
        m_pages->setCurrentIndex(0);
        return;
    }
    // The value can arrive with no record in it; the build then fills the page with placeholders.
    buildPage(value.requireValue().data);
    m_pages->setCurrentIndex(2);
}

void ProfileDetails::buildPage(const std::optional<BusinessInfoData>& record)
{
    // Stored first, as it decides the direction below and is what resizeEvent compares against.
    m_wide = windowIsWide();
    QLayout* old = m_page->layout();
    // A layout does not own the widgets in it, so each is deleted along with the item that held
    // it. takeAt(0) gives the next item each time and null once the layout is empty.
    while (QLayoutItem* item = old->takeAt(0)) {
        if (QWidget* w = item->widget())
            delete w;
        delete item;
    }
    // A widget accepts a new layout only while it has none, so the old one must go before the next
    // is made on m_page.
    delete old;
    auto* layout = new QBoxLayout(m_wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, m_page);
    layout->setContentsMargins(24, 8, 24, 24);
    layout->setSpacing(20);
    QWidget* sidebar = buildLeftSidebar(record);
    // Stacked above the content, the sidebar takes the width of the page instead.
    if (m_wide)
        sidebar->setFixedWidth(kSidebarWidth);
    layout->addWidget(sidebar, 0, Qt::AlignTop);
    // In the row, stretch 1 against the sidebar's 0 gives the content the width left over.
    // AlignTop keeps the shorter side from being pulled to the height of the taller one.
    layout->addWidget(buildRightContent(record), 1, Qt::AlignTop);
}

// Works without a record too: the logo gets an empty address, the name falls back to a placeholder
// and the category is left out.
QWidget* ProfileDetails::buildLeftSidebar(const std::optional<BusinessInfoData>& record)
{
    QWidget* box = style::panel(m_page);
    box->setObjectName(QStringLiteral("profileSidebar"));
    // The panel's style rules select by object name, so the selector has to follow the new name or
    // the rules would no longer match.
    box->setStyleSheet(
        box->styleSheet().replace(QStringLiteral("#settingsPanel"), QStringLiteral("#profileSidebar")));
    auto* column = ui::column(box, {20, 24, 20, 24}, 12);
    auto* logo = new LogoView(LogoView::Shape::Circle, QSize(120, 120), box);
    logo->setObjectName(QStringLiteral("profileLogo"));
    logo->setPicture(QString(), record ? record->pictureUrl.value_or(QString()) : QString());
    column->addWidget(logo, 0, Qt::AlignHCenter);
    const QString name
        = record && record->companyName ? *record->companyName : QStringLiteral("Company Name");
    auto* title = style::label(name, 18, 700, ui::role::kInk, box);
    title->setObjectName(QStringLiteral("profileCompanyName"));
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    column->addWidget(title);
    // The category and its name can each be absent, and an empty name would leave a coloured pill
    // with no text.
    if (record && record->category && record->category->name && !record->category->name->isEmpty()) {
        auto* pill = style::label(*record->category->name, 12, 600, ui::role::kPrimary, box);
        pill->setObjectName(QStringLiteral("profileCategory"));
        pill->setFixedHeight(24);
        pill->setStyleSheet(
            QStringLiteral("color: %1; background: #E0F2FE; border-radius: 12px; padding: 0 14px;")
                .arg(ui::role::kPrimary.name()));
        column->addWidget(pill, 0, Qt::AlignHCenter);
    }
    return box;
}

// Stacks the contact data, the balances and a last row with tax and security side by side. The
// texts from S are fixed in the language of the moment of building, which is why a language change
// has to pass through showRecord again.
QWidget* ProfileDetails::buildRightContent(const std::optional<BusinessInfoData>& record)
{
    const S s;
    // Taking a pointer to the member lets a missing record and a missing field end in the same
    // "N/A".
    const auto value = [&](const std::optional<QString> BusinessInfoData::*member) {
        return record ? orNa((*record).*member) : QStringLiteral("N/A");
    };
    const QString symbol = m_context.session ? m_context.session->currency() : QStringLiteral("$");
    auto* content = new QWidget(m_page);
    auto* column = ui::column(content, {0, 0, 0, 0}, 20);

    QBoxLayout* contact = nullptr;
    column->addWidget(section(QStringLiteral("Contact Information"), content, contact));
    auto* pair = ui::row(nullptr, 12);
    pair->addWidget(borderedTile(QStringLiteral("user"), s.name(), value(&BusinessInfoData::companyName),
        QStringLiteral("profileName"), content));
    pair->addWidget(borderedTile(QStringLiteral("phone"), s.phone(), value(&BusinessInfoData::phoneNumber),
        QStringLiteral("profilePhone"), content));
    contact->addLayout(pair);
    contact->addWidget(borderedTile(QStringLiteral("pin"), s.address(), value(&BusinessInfoData::address),
        QStringLiteral("profileAddress"), content));

    QBoxLayout* money = nullptr;
    column->addWidget(section(QStringLiteral("Financials"), content, money));
    auto* balances = ui::row(nullptr, 12);
    balances->addWidget(borderedTile(QStringLiteral("wallet"), s.shopOpeningBalance(),
        symbol + QLatin1Char(' ') + balance(record ? record->shopOpeningBalance : std::nullopt),
        QStringLiteral("profileOpeningBalance"), content, true));
    balances->addWidget(borderedTile(QStringLiteral("wallet"), s.shopRemainingBalance(),
        symbol + QLatin1Char(' ') + balance(record ? record->remainingShopBalance : std::nullopt),
        QStringLiteral("profileRemainingBalance"), content, true));
    money->addLayout(balances);

    auto* lastRow = ui::row(nullptr, 12);
    QBoxLayout* tax = nullptr;
    QWidget* taxBox = section(QStringLiteral("Tax & Legal"), content, tax);
    // The record can name its own tax: a vatName of "GST" heads the tile, while an absent or empty
    // one gives the general label.
    const QString vatLabel = record && record->vatName && !record->vatName->isEmpty()
        ? *record->vatName
        : QStringLiteral("VAT/GST Number");
    tax->addWidget(borderedTile(QStringLiteral("file"), vatLabel, value(&BusinessInfoData::vatNo),
        QStringLiteral("profileVat"), content));
    lastRow->addWidget(taxBox, 1);
    QBoxLayout* security = nullptr;
    QWidget* securityBox = section(QStringLiteral("Security"), content, security);
    auto* change = new QPushButton(content);
    change->setObjectName(QStringLiteral("profileChangePassword"));
    change->setCursor(Qt::PointingHandCursor);
    // A push button's size hint comes from its own text and icon, which are empty here, not from
    // the row laid out inside it. The height is therefore set by hand; the row's margins of 8
    // above and below leave 42 pixels for its content.
    change->setMinimumHeight(58);
    change->setStyleSheet(
        QStringLiteral("QPushButton { background: white; border: 1px solid %1; border-radius: 12px;"
                       " text-align: left; }"
                       "QPushButton:hover, QPushButton:focus { border-color: %2; }")
            .arg(ui::role::kBorder.name(), ui::role::kPrimary.name()));
    auto* changeRow = ui::row(change, {14, 8, 14, 8}, 12);
    changeRow->addWidget(iconBadge(QStringLiteral("lock"), 36, 18, 9, change));
    changeRow->addWidget(new PaintedElidedLabel(s.changePassword(), style::font(15, 600), ui::role::kInk,
                             PaintedElidedLabel::Fit::Stretch, change),
        1);
    auto* arrow = new QLabel(change);
    arrow->setPixmap(settingsIcon(QStringLiteral("chevron"), ui::role::kMuted, 16));
    changeRow->addWidget(arrow);
    // Lets the mouse through to the button wherever on the row it is pressed. The loop has to
    // follow the last child, because one added later would still take mouse events itself.
    for (QWidget* child : change->findChildren<QWidget*>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(change, &QPushButton::clicked, this, &ProfileDetails::openChangePassword);
    security->addWidget(change);
    lastRow->addWidget(securityBox, 1);
    column->addLayout(lastRow);
    return content;
}

// Opens the form on the value at hand, or on an empty model when none has arrived. The navigator
// is looked up before the form is made, so no page is created that nothing would own.
void ProfileDetails::openEdit()
{
    if (!m_context.container)
        return;
    const auto value = m_context.container->read(businessInfoProvider);
    auto* navigator = navigation::Navigator::of(this);
    if (!navigator)
        return;
    navigator->push(
        makeEditProfile(m_context, value.hasValue() ? value.requireValue() : BusinessInformationModel {}),
        navigation::RouteSettings { S::of(this).updateProfile(), {} });
}

// Needs no record, and like openEdit makes the page only once there is a navigator to take it.
void ProfileDetails::openChangePassword()
{
    if (auto* navigator = navigation::Navigator::of(this))
        navigator->push(makeChangePasswordScreen(m_context),
            navigation::RouteSettings { S::of(this).changePassword(), {} });
}

} // namespace orvella::settings
