/*
 * Builds the invoice printing page and moves its values between the widgets, m_form and the
 * business record. The record fills m_form once; after that, typed texts, switches and the
 * language go into m_form as they change, and save turns them into one update together with the
 * picked logos. The page size is sent by its own request as soon as it is chosen, and the print
 * switch is kept in the preferences and a provider instead of m_form. The coroutines hold the
 * screen through a QPointer, because it can be closed while they wait.
 */
#include "settings/ui/printing_invoice_screen.h"

#include "core/navigation/frame_scheduler.h"
#include "core/navigation/navigator.h"
#include "core/navigation/pop_if_on_top.h"
#include "core/runtime/app_context.h"
#include "core/session/business_info_provider.h"
#include "core/session/session.h"
#include "core/state/provider_container.h"
#include "core/ui/layout_kit.h"
#include "core/ui/loading_overlay.h"
#include "core/ui/theme_roles.h"
#include "core/widgets/pos_modern_text_field.h"
#include "core/widgets/toggle_switch.h"
#include "invoices/ui/templates/invoice_format_screens.h"
#include "core/l10n/follow_language.h"
#include "core/l10n/s.h"
#include "settings/logic/business_update_repository.h"
#include "settings/logic/print_switch.h"
#include "settings/ui/image_pick.h"
#include "settings/ui/logo_view.h"
#include "settings/ui/screen_support.h"
#include "settings/ui/settings_icons.h"
#include "settings/ui/settings_style.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace orvella::settings {

namespace {

// The print switch: a track in the primary colour while on, its knob standing over it.
constexpr ui::SwitchLook kPrintSwitch { .size = { 46, 26 },
    .on = ui::role::kPrimary,
    .off = ui::role::kBorderStrong,
    .trackInset = { 1, 3, 1, 3 },
    .knob = ui::SwitchLook::Knob::Raised,
    .focusRing = true };

using Form = PrintingSettingsForm;

constexpr char kSaved[] = "Settings updated successfully";
constexpr char kNoBusiness[] = "Business data not found";

struct FieldText {
    QString label;
    QString hint;
};

// Gives the label and hint in the language current at the call, so buildForm calls it again when
// the language changes. The literal texts are the same in each language. FieldCount is the loop
// bound, not a field, and yields empty texts.
FieldText fieldText(Form::Field field)
{
    const S s;
    switch (field) {
    case Form::CompanyName:
        return { s.businessName(), s.enterBusiness() };
    case Form::Phone:
        return { s.phone(), s.enterYourPhoneNumber() };
    case Form::Email:
        return { s.email(), s.enterYourEmailAddress() };
    case Form::Address:
        return { s.address(), s.enterAddress() };
    case Form::VatTitle:
        return { s.vatGstTitle(), QStringLiteral("VAT/GST Title") };
    case Form::VatNumber:
        return { s.vatGstNumber(), QStringLiteral("VAT/GST Number") };
    case Form::NoteLabel:
        return { s.noteLevel(), s.enterYourNoteLevel() };
    case Form::Note:
        return { s.note(), s.enterNote() };
    case Form::WarrantyVoidLabel:
        return { QStringLiteral("Warranty Void Label "), QStringLiteral("Enter warranty void label") };
    case Form::WarrantyVoid:
        return { QStringLiteral("Warranty Void "), QStringLiteral("Enter warranty void") };
    case Form::PostSaleMessage:
        return { s.postSaleMessage(), s.enterYourPostSaleMessage() };
    case Form::FieldCount:
        break;
    }
    return {};
}

// The label is what the user sees and the key travels as item data. The handlers read the key back
// with itemData and selectKey searches for it, so neither depends on the wording.
QComboBox* dropdown(const QString& objectName, const QList<QPair<QString, QString>>& choices, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(objectName);
    for (const auto& [key, label] : choices)
        combo->addItem(label, key);
    combo->setMinimumWidth(220);
    combo->setMinimumHeight(38);
    combo->setFont(style::font(14, 500));
    return combo;
}

// An unknown key leaves the current choice alone, where passing on the -1 from findData would
// clear it. Setting the index from code does not emit activated, so this never starts the handlers
// connected in buildOptions.
void selectKey(QComboBox* combo, const QString& key)
{
    const int index = combo->findData(key);
    if (index >= 0)
        combo->setCurrentIndex(index);
}

// Takes the getter instead of a finished text so that the caption can be bound to the language.
// The row becomes the control's parent, which is why callers can create the control without one.
QWidget* optionRow(l10n::Getter title, QWidget* control, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = ui::row(row, {4, 6, 4, 6});
    auto* caption = style::label((S().*title)(), 15, 600, ui::role::kInk, row);
    l10n::bindText(caption, title);
    layout->addWidget(caption, 1);
    control->setParent(row);
    layout->addWidget(control);
    return row;
}

} // namespace

PrintingInvoiceScreen::PrintingInvoiceScreen(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("printingInvoiceScreen"));
    auto* body = new QWidget;
    auto* column = ui::column(body, {0, 0, 0, 0}, 0);
    column->addWidget(style::titleBar(&S::printingInvoice, body));

    QScrollArea* scroll = pageScroll(QStringLiteral("printingScroll"), body);
    auto* content = new QWidget;
    auto* contentColumn = ui::column(content, {24, 8, 24, 24}, 16);
    // The three builders also set the members used further down: the fields, the switches, the
    // logo views, m_print and the two dropdowns. They have to run before the print switch is set,
    // the record is watched and the logos are shown.
    contentColumn->addWidget(buildForm());
    contentColumn->addWidget(buildLogos());
    contentColumn->addWidget(buildOptions());

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    m_continue = style::primaryButton(S::of(this).continueButton() + QStringLiteral("  \u2192"), content);
    m_continue->setObjectName(QStringLiteral("printingContinue"));
    // The arrow is not part of the translated text, so it is joined on again at each language
    // change.
    l10n::followLanguage(m_continue,
        [button = m_continue] { button->setText(S().continueButton() + QStringLiteral("  \u2192")); });
    connect(m_continue, &QPushButton::clicked, this, [this] { save(); });
    bottom->addWidget(m_continue);
    contentColumn->addLayout(bottom);
    contentColumn->addStretch(1);
    setPageContent(scroll, content);
    column->addWidget(scroll, 1);

    style::installBody(this, body, context.container);

    style::closeOnEscape(this, true);
    style::submitOnCtrlReturn(this, this, [this] { save(); });

    // The print switch as this run knows it (the hub loads it), else as stored.
    bool printOn = true;
    if (context.container) {
        // An empty state means the value is not known yet, and then the preferences decide if
        // there is a session. With neither source the switch starts on.
        if (const std::optional<bool> known = context.container->read(printEnabledProvider).state())
            printOn = *known;
        else if (context.session)
            printOn = storedPrintEnabled(context.session->preferences());
    }
    m_print->setChecked(printOn);

    if (context.container) {
        // The stored logos follow the record; a record that was not there when the screen
        // opened fills the form when it arrives.
        m_watch = context.container->watch(businessInfoProvider, this, [this] {
            // Once the form is filled, a later change of the record must not overwrite what the
            // user has typed, so from then on only the logos are refreshed.
            if (!m_loaded)
                loadInitialData();
            showStoredLogos();
        });
    }
    showStoredLogos();
    // Covers a record that was already there when the screen opened. If the watcher has filled the
    // form by then, m_loaded makes this call do nothing.
    afterFirstFrame(context, this, [this] { loadInitialData(); });
}

PrintingInvoiceScreen::~PrintingInvoiceScreen() = default;

// Read from the widget itself, since m_form does not hold the print choice.
bool PrintingInvoiceScreen::isPrintOn() const
{
    return m_print->isChecked();
}

// Makes a check box for one form key and lists it under that key in m_switches. Several boxes may
// share a key: a change in one goes to m_form and is copied to the others, and showForm later sets
// them all from the form.
QCheckBox* PrintingInvoiceScreen::switchBox(const QString& key, QWidget* parent)
{
    auto* box = new QCheckBox(parent);
    box->setObjectName(QStringLiteral("printingSwitch:") + key);
    box->setCursor(Qt::PointingHandCursor);
    box->setFocusPolicy(Qt::StrongFocus);
    box->setChecked(m_form.isShown(key));
    m_switches[key].append(box);
    connect(box, &QCheckBox::toggled, this, [this, key](bool checked) {
        m_form.setShown(key, checked);
        for (QCheckBox* twin : m_switches.value(key)) {
            if (twin->isChecked() != checked) {
                // m_form already has the new value, so the twin changes silently; otherwise its
                // own handler would run the same work again.
                const QSignalBlocker blocker(twin);
                twin->setChecked(checked);
            }
        }
    });
    return box;
}

// Creates one text field for each form field, with its switch as the suffix, in a grid of two
// columns. The fields are filled later by showForm; until a record arrives they keep their hints.
QWidget* PrintingInvoiceScreen::buildForm()
{
    QWidget* box = style::panel(nullptr);
    auto* grid = ui::grid(box, {16, 12, 16, 12});
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(2);
    QWidget* previous = nullptr;
    for (int i = 0; i < Form::FieldCount; ++i) {
        const auto field = Form::Field(i);
        const FieldText texts = fieldText(field);
        TextFieldOptions options;
        options.label = texts.label;
        options.hint = texts.hint;
        // The switch has to exist before the field is built, because the field receives it through
        // the options. It is also the second tab stop set below.
        options.suffix = switchBox(Form::switchOf(field), box);
        if (field == Form::CompanyName)
            options.validator = [](const QString& text) {
                return Form::isValidCompanyName(text) ? QString()
                                                      : S::current().pleaseEnterAValidBusinessName();
            };
        auto* edit = new PosModernTextField(options, box);
        edit->setObjectName(QStringLiteral("printingField:") + QString::number(i));
        edit->lineEdit()->setObjectName(QStringLiteral("printingEdit:") + QString::number(i));
        if (field == Form::Phone)
            edit->lineEdit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
        if (field == Form::Email)
            edit->lineEdit()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
        // Each edit reaches m_form at once, so save can build its update without reading the
        // fields again.
        connect(edit, &PosModernTextField::textChanged, this,
            [this, field](const QString& text) { m_form.setText(field, text); });
        // Only the label and hint are replaced; the text typed so far stays.
        l10n::followLanguage(edit, [edit, field] {
            const FieldText now = fieldText(field);
            edit->setLabel(now.label);
            edit->setHint(now.hint);
        });
        m_fields[i] = edit;
        // Fields fill the grid row by row: index 4 lands in row 2, column 0, and index 5 beside it
        // in column 1.
        grid->addWidget(edit, i / 2, i % 2);
        // Tab goes from a field to its switch, then on to the next field.
        if (previous)
            QWidget::setTabOrder(previous, edit->lineEdit());
        QWidget::setTabOrder(edit->lineEdit(), options.suffix);
        previous = options.suffix;
    }
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    return box;
}

// Builds the three logo panels from one table. Each entry points at the member that receives its
// view, so that showStoredLogos can reach it later. An entry with a getter gets a title that
// follows the language, and one without keeps its fixed title.
QWidget* PrintingInvoiceScreen::buildLogos()
{
    const S s;
    auto* row = new QWidget;
    auto* layout = ui::row(row, {0, 0, 0, 0}, 16);
    struct Panel {
        l10n::Getter title; // null: a fixed text
        QString fixedTitle;
        QString key;
        QString name;
        LogoView** view;
        int pick; // 1 A4, 2 thermal, 0 none
    };
    const Panel panels[] = {
        { &S::a4PageLogo, {}, QStringLiteral("show_a4_invoice_logo"), QStringLiteral("a4"), &m_a4Logo, 1 },
        { &S::thermalInvoicePageLogo, {}, QStringLiteral("show_thermal_invoice_logo"),
            QStringLiteral("thermal"), &m_thermalLogo, 2 },
        { nullptr, QStringLiteral("Invoice Scanner Logo"), QStringLiteral("show_invoice_scanner_logo"),
            QStringLiteral("scanner"), &m_scannerLogo, 0 },
    };
    for (const Panel& p : panels) {
        QWidget* box = style::panel(row);
        auto* column = ui::column(box, {14, 12, 14, 14}, 10);
        auto* head = new QHBoxLayout;
        auto* title = style::label(p.title ? (s.*p.title)() : p.fixedTitle, 14, 600, ui::role::kInk, box);
        title->setWordWrap(true);
        if (p.title)
            l10n::bindText(title, p.title);
        head->addWidget(title, 1);
        head->addWidget(switchBox(p.key, box));
        column->addLayout(head);
        auto* view = new LogoView(LogoView::Shape::Box, QSize(180, 110), nullptr);
        view->setObjectName(QStringLiteral("printingLogo:") + p.name);
        *p.view = view;
        if (p.pick) {
            // Tapping the picture asks for a new one.
            auto* area = new QPushButton(box);
            area->setObjectName(QStringLiteral("printingLogoPick:") + p.name);
            area->setCursor(Qt::PointingHandCursor);
            area->setFlat(true);
            // The picture's height of 110 plus the margins of 6 above and below makes 122.
            area->setMinimumHeight(122);
            area->setStyleSheet(
                QStringLiteral("QPushButton { border: 1.5px dashed %1; border-radius: 14px; background: %2; }"
                               "QPushButton:focus, QPushButton:hover { border-color: %3; }")
                    .arg(ui::role::kBorderStrong.name(), ui::role::kSurface.name(),
                        ui::role::kPrimary.name()));
            auto* inner = ui::column(area, {6, 6, 6, 6});
            view->setParent(area);
            // Lets the button take the mouse over the picture too, so a click anywhere in the area
            // counts.
            view->setAttribute(Qt::WA_TransparentForMouseEvents);
            inner->addWidget(view, 0, Qt::AlignCenter);
            // Only entries with pick 1 or 2 get here, so one flag is enough: 1 gives true for the
            // A4 logo, 2 gives false for the thermal one. It is captured by value, as the loop
            // entry is gone when the click comes.
            const bool a4 = p.pick == 1;
            connect(area, &QPushButton::clicked, this, [this, a4] { pickLogo(a4); });
            column->addWidget(area);
        } else {
            // The scanner logo cannot be uploaded: its stored picture is shown as it is.
            auto* area = new QWidget(box);
            area->setMinimumHeight(122);
            auto* inner = ui::column(area, {6, 6, 6, 6});
            view->setParent(area);
            inner->addWidget(view, 0, Qt::AlignCenter);
            column->addWidget(area);
        }
        layout->addWidget(box, 1);
    }
    return row;
}

// Builds the print switch, the two dropdowns and the way to the invoice formats. The switch has no
// handler here: save reads its state. Both dropdowns first show what m_form gives before a record
// is loaded, and showForm selects again afterwards.
QWidget* PrintingInvoiceScreen::buildOptions()
{
    QWidget* box = style::panel(nullptr);
    auto* column = ui::column(box, {18, 10, 18, 14}, 4);
    m_print = new ui::ToggleSwitch(kPrintSwitch);
    m_print->setObjectName(QStringLiteral("printingPrintSwitch"));
    column->addWidget(optionRow(&S::printingOption, m_print, box));
    m_language = dropdown(QStringLiteral("printingLanguage"), Form::invoiceLanguages(), nullptr);
    column->addWidget(optionRow(&S::thermalPrinterLanguage, m_language, box));
    // The language only changes m_form and goes out with save. The signal activated comes from a
    // choice by the user, not from selectKey.
    connect(m_language, &QComboBox::activated, this,
        [this](int index) { m_form.chooseLanguage(m_language->itemData(index).toString()); });
    m_size = dropdown(QStringLiteral("printingSize"), Form::invoiceSizes(), nullptr);
    column->addWidget(optionRow(&S::thermalPrinterPageSize, m_size, box));
    selectKey(m_language, m_form.shownInvoiceLanguage());
    selectKey(m_size, m_form.shownInvoiceSize());
    // Unlike the language, a new size is sent to the server at once.
    connect(m_size, &QComboBox::activated, this, [this](int index) { changeSize(index); });

    auto* divider = new QWidget(box);
    divider->setFixedHeight(1);
    divider->setAttribute(Qt::WA_StyledBackground);
    divider->setStyleSheet(QStringLiteral("background: %1;").arg(ui::role::kBorder.name()));
    column->addSpacing(6);
    column->addWidget(divider);
    column->addSpacing(6);

    auto* formats = ui::row(nullptr, 14);
    formats->addWidget(iconBadge(QStringLiteral("file"), 42, 22, 10, box));
    auto* texts = ui::column(nullptr, 2);
    texts->addWidget(
        style::label(QStringLiteral("Invoice Design Formats (10 Layouts)"), 15, 600, ui::role::kInk, box));
    texts->addWidget(
        style::label(QStringLiteral("Preview all 10 designs and set your default invoice layout"), 12, 400,
            ui::role::kMuted, box));
    formats->addLayout(texts, 1);
    // The doubled ampersand shows as a single one; alone it would mark a shortcut letter.
    auto* preview = style::outlinedButton(QStringLiteral("Preview && Choose"), box);
    preview->setObjectName(QStringLiteral("printingPreviewFormats"));
    connect(preview, &QPushButton::clicked, this, &PrintingInvoiceScreen::openFormats);
    formats->addWidget(preview);
    column->addLayout(formats);
    return box;
}

// Copies the record into the form a single time. Both the watcher and the first frame call it, and
// whichever finds a record first wins. m_loaded is set only after a record was found, so a call
// that comes too early leaves the next one free to try.
void PrintingInvoiceScreen::loadInitialData()
{
    if (m_loaded || !m_context.container)
        return;
    const auto value = m_context.container->read(businessInfoProvider);
    if (!value.hasData() || !value.requireValue().data)
        return;
    m_loaded = true;
    m_form.load(*value.requireValue().data);
    showForm();
}

// Brings the widgets in line with m_form. Signals of the fields and switches are blocked
// meanwhile, so that values coming from the form are not written back to it as edits.
void PrintingInvoiceScreen::showForm()
{
    for (int i = 0; i < Form::FieldCount; ++i) {
        const QSignalBlocker blocker(m_fields[i]);
        m_fields[i]->setText(m_form.text(Form::Field(i)));
    }
    // The map holds the field switches and the logo switches alike, so this one pass covers both.
    for (auto it = m_switches.cbegin(); it != m_switches.cend(); ++it) {
        for (QCheckBox* box : it.value()) {
            const QSignalBlocker blocker(box);
            box->setChecked(m_form.isShown(it.key()));
        }
    }
    selectKey(m_language, m_form.shownInvoiceLanguage());
    selectKey(m_size, m_form.shownInvoiceSize());
}

// Shows each logo from the record as it is now, but a file picked in this screen goes before the
// stored path. It can therefore run on every change of the record without losing a pick.
void PrintingInvoiceScreen::showStoredLogos()
{
    std::optional<BusinessInfoData> record;
    if (m_context.container) {
        const auto value = m_context.container->read(businessInfoProvider);
        if (value.hasValue())
            record = value.requireValue().data;
    }
    // The pointer to member lets one lambda serve all three logos. A missing record and a missing
    // path both give an empty string.
    const auto stored = [&](const std::optional<QString> BusinessInfoData::*member) {
        return record ? ((*record).*member).value_or(QString()) : QString();
    };
    m_a4Logo->setPicture(m_a4Pick.value_or(QString()), stored(&BusinessInfoData::a4InvoiceLogo));
    m_thermalLogo->setPicture(
        m_thermalPick.value_or(QString()), stored(&BusinessInfoData::thermalInvoiceLogo));
    m_scannerLogo->setPicture(QString(), stored(&BusinessInfoData::invoiceScannerLogo));
}

// Lets the user choose a new A4 or thermal logo and shows it. Nothing is uploaded here: the file
// waits in its pick member until save passes it on. A second click while the sheet is open, or a
// click during a save, does nothing.
QCoro::Task<void> PrintingInvoiceScreen::pickLogo(bool a4)
{
    if (m_picking || m_saving)
        co_return;
    m_picking = true;
    QPointer<PrintingInvoiceScreen> self(this);
    const std::optional<QString> picked
        = co_await pickImage(this, m_context, QStringLiteral("Select Image Source"));
    if (!self)
        co_return;
    // Members may be touched only after the check above. The result is stored even when empty, so
    // cancelling also drops an earlier pick.
    m_picking = false;
    // No picture: the panel shows the stored logo again.
    (a4 ? m_a4Pick : m_thermalPick) = picked;
    showStoredLogos();
}

// Sends the chosen size and takes it into m_form only when the server accepted it. The last step
// selects whatever size the form then holds: if it was A and the request for B fails, the dropdown
// goes back to A.
QCoro::Task<void> PrintingInvoiceScreen::changeSize(int index)
{
    const QString key = m_size->itemData(index).toString();
    // Choosing the entry already shown also emits activated, and needs no request.
    if (key == m_form.shownInvoiceSize())
        co_return;
    QPointer<PrintingInvoiceScreen> self(this);
    // Keeps a second size from being chosen while the first request is running.
    m_size->setEnabled(false);
    InvoiceSizeRepo repo(clientSession(m_context), writeFeedback(this, m_context));
    const bool changed = co_await repo.invoiceSizeChange(key);
    if (!self)
        co_return;
    m_size->setEnabled(true);
    if (changed)
        m_form.sizeChanged(key);
    selectKey(m_size, m_form.shownInvoiceSize());
}

// Checks the company name, builds the update from the held record and m_form, and waits for the
// server. Only after success does it store the print choice, have the record read again and close
// the screen. A failure leaves the form as it is and the button usable again.
QCoro::Task<void> PrintingInvoiceScreen::save()
{
    if (m_saving)
        co_return;
    if (!m_fields[Form::CompanyName]->validate()) {
        m_fields[Form::CompanyName]->lineEdit()->setFocus(Qt::OtherFocusReason);
        co_return;
    }
    QPointer<PrintingInvoiceScreen> self(this);
    // The overlay and the context are kept in locals because the screen may be gone after the
    // wait, while the result still has to be shown and stored. The context itself must outlive the
    // request.
    QPointer<ui::LoadingOverlay> overlay(m_context.overlay);
    AppContext* context = &m_context;
    if (overlay)
        overlay->show();
    std::optional<BusinessInfoData> record;
    if (context->container) {
        // While the record is read again, the copy held until then.
        const auto value = context->container->read(businessInfoProvider);
        if (value.hasValue())
            record = value.requireValue().data;
    }
    if (!record) {
        if (overlay)
            overlay->showError(QString::fromLatin1(kNoBusiness));
        co_return;
    }
    // Set only once a record is at hand, so the early returns above leave the screen ready for
    // another try. From here on a second click or Ctrl+Return stops at the first check.
    m_saving = true;
    m_continue->setEnabled(false);
    // Read before the wait, because the switch goes away with the screen.
    const bool printOn = m_print->isChecked();
    ProfileUpdate update = m_form.update(*record, m_a4Pick, m_thermalPick);
    BusinessUpdateRepository repo(clientSession(*context), writeFeedback(this, *context));
    const bool saved = co_await repo.updateProfile(std::move(update));
    // The overlay is released even if the screen has closed; its own state is touched only if it
    // still exists.
    if (!saved) {
        endBusy(overlay);
        if (self) {
            self->m_saving = false;
            self->m_continue->setEnabled(true);
        }
        co_return;
    }
    // This runs whether or not the screen is still open, since the server has already accepted the
    // update.
    if (context->session)
        storePrintEnabled(context->session->preferences(), printOn);
    if (context->container) {
        // The provider is what the next opening of this screen asks first, so it must match the
        // value just stored in the preferences.
        context->container->read(printEnabledProvider).setState(printOn);
        context->container->invalidate(businessInfoProvider);
    }
    if (overlay)
        overlay->showSuccess(QString::fromLatin1(kSaved));
    if (!self)
        co_return;
    // The screen stays for one second under the success message. m_saving is still set and the
    // button still off, so no second save can start meanwhile. With the screen as its context
    // object, the timer does not fire once the screen is destroyed.
    QTimer::singleShot(1000, self.data(), [self] {
        if (self)
            navigation::popIfOnTop(self);
    });
}

// Without a navigator above this screen there is nowhere to push the formats page, so the click
// does nothing.
void PrintingInvoiceScreen::openFormats()
{
    auto* navigator = navigation::Navigator::of(this);
    if (!navigator)
        return;
    navigator->push(invoices::makeInvoiceFormat(m_context, std::nullopt),
        navigation::RouteSettings { QString::fromLatin1(invoices::kInvoiceFormatsRoute), {} });
}

} // namespace orvella::settings
