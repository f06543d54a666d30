/*
 * Checks the shared parts of the interface: screen scaling, fonts and themes, the loading overlay
 * and the snack bars. The scaling and theme tests compare computed values and a few painted
 * pixels. The overlay and snack bar tests put a host widget in a real window, drive it through its
 * model or a static call, and then look at the widgets the user would meet. Their time-outs run on
 * a fake clock, which is declared before the window so that it outlives the host inside.
 */
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include "core/platform/fakes/fake_clock.h"
#include "core/ui/app_fonts.h"
#include "core/ui/app_theme.h"
#include "core/ui/loading_overlay.h"
#include "core/ui/loading_overlay_host.h"
#include "core/ui/screen_scale.h"
#include "core/ui/screen_scale_follower.h"
#include "core/ui/snack_bar_host.h"
#include "core/ui/tolvane_custom_snack_bar.h"
#include "support/wait.h"

using namespace orvella;
using namespace orvella::ui;
using namespace std::chrono_literals;

namespace {

QList<QWidget*> snackBars(QWidget* window)
{
    return window->findChildren<QWidget*>(QStringLiteral("snackBar"));
}

// Gives the message of the one snack bar in the window. With none or several it returns a text
// naming the count, such as "<2 snack bars>", so a failed comparison tells what was found; a bar
// without a message label gives an empty string.
QString snackBarText(QWidget* window)
{
    const auto bars = snackBars(window);
    if (bars.size() != 1)
        return QStringLiteral("<%1 snack bars>").arg(bars.size());
    auto* label = bars.first()->findChild<QLabel*>(QStringLiteral("snackBarMessage"));
    return label ? label->text() : QString();
}

} // namespace

class TestUi final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The rows stand on both sides of the limits at 600 and 1024. The 599.5 row shows that the
    // width is compared as it is: rounded to 600 first, it would pick the tablet size.
    void designSizeFollowsWidth_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<QSizeF>("design");
        QTest::newRow("phone") << 375.0 << QSizeF(375, 812);
        QTest::newRow("599") << 599.0 << QSizeF(375, 812);
        QTest::newRow("599.5") << 599.5 << QSizeF(375, 812);
        QTest::newRow("600") << 600.0 << QSizeF(800, 1200);
        QTest::newRow("1023") << 1023.0 << QSizeF(800, 1200);
        QTest::newRow("1024") << 1024.0 << QSizeF(1440, 900);
        QTest::newRow("wide") << 2560.0 << QSizeF(1440, 900);
    }

    void designSizeFollowsWidth()
    {
        QFETCH(qreal, width);
        QFETCH(QSizeF, design);
        QCOMPARE(ScreenScale::designSizeFor(width), design);
        ScreenScale scale;
        // The height of 1000 has no part in choosing the design size.
        scale.setWindowSize(QSizeF(width, 1000));
        QCOMPARE(scale.designSize(), design);
        // For a width of 600 the design is 800 wide, so the factor is 0.75, w(100) is 75 and
        // sp(14) is 10.5. Text follows the width factor too, and nothing is rounded.
        QCOMPARE(scale.widthFactor(), width / design.width());
        QCOMPARE(scale.w(100), 100 * width / design.width());
        QCOMPARE(scale.sp(14), 14 * width / design.width());
    }

    // Heights under 700 are raised to 700 before the division, while the design height still comes
    // from the width. For 1280x500 the width picks 1440x900, so the factor is 700 / 900 and not
    // 500 / 900; the row at exactly 700 gives the same.
    void heightsNeverCountBelow700_data()
    {
        QTest::addColumn<QSizeF>("window");
        QTest::addColumn<qreal>("factor");
        QTest::newRow("desktop 1440x900") << QSizeF(1440, 900) << 1.0;
        QTest::newRow("desktop low 1280x500") << QSizeF(1280, 500) << 700.0 / 900.0;
        QTest::newRow("exactly 700") << QSizeF(1280, 700) << 700.0 / 900.0;
        QTest::newRow("tablet 800x1200") << QSizeF(800, 1200) << 1.0;
        // A width of 700 picks the 800x1200 design, so the raised height is divided by 1200.
        QTest::newRow("tablet short 700x600") << QSizeF(700, 600) << 700.0 / 1200.0;
        QTest::newRow("phone 375x400") << QSizeF(375, 400) << 700.0 / 812.0;
    }

    void heightsNeverCountBelow700()
    {
        QFETCH(QSizeF, window);
        QFETCH(qreal, factor);
        ScreenScale scale;
        scale.setWindowSize(window);
        QCOMPARE(scale.heightFactor(), factor);
        QCOMPARE(scale.h(50), 50 * factor);
    }

    void scaleWaitsForASizeAndFollowsEveryResize()
    {
        ScreenScale scale;
        QSignalSpy changes(&scale, &ScreenScale::changed);
        // A size with either side at zero is ignored: the scale stays not ready and sends no
        // signal, so nobody lays out with a factor of 0.
        scale.setWindowSize(QSizeF(0, 0));
        scale.setWindowSize(QSizeF(1200, 0));
        QVERIFY(!scale.isReady());
        QCOMPARE(changes.size(), 0);

        QWidget window;
        window.resize(1024, 768);
        // Shown before the resizes, because Qt holds back the resize events of a hidden widget
        // until it is shown.
        window.show();
        // The follower takes over the window's present size when it is built, without waiting for
        // a resize.
        ScreenScaleFollower follower(scale, &window);
        QVERIFY(scale.isReady());
        QCOMPARE(scale.designSize(), QSizeF(1440, 900));
        // One pixel less crosses the limit at 1024, so the design size changes along with the
        // factor.
        window.resize(1023, 768);
        QCOMPARE(scale.designSize(), QSizeF(800, 1200));
        QCOMPARE(scale.widthFactor(), 1023.0 / 800.0);
        window.resize(599, 768);
        QCOMPARE(scale.designSize(), QSizeF(375, 812));
        // One change for the follower's first size and one for each of the two resizes; the two
        // empty sizes above added none.
        QCOMPARE(changes.size(), 3);
        window.resize(599, 768); // same size: nothing new
        QCOMPARE(changes.size(), 3);
    }

    void textRolesUseTheMainFamilyAtScaledDesignSizes()
    {
        // The fonts have to be loaded before a family name can be matched to them below.
        const QStringList families = AppFonts::load();
        // Without the main font file the family checks could not hold, so the test is skipped and
        // does not fail.
        if (!QFile::exists(AppFonts::mainFontFiles().first()))
            QSKIP("fonts-league-spartan is not installed (scripts/setup.sh installs it)");
        QCOMPARE(AppFonts::mainFamily(), QStringLiteral("League Spartan"));
        QVERIFY(families.contains(QStringLiteral("Manrope")));

        const Theme light = lightTheme(1.5);
        QCOMPARE(light.text.bodyMedium.designSize, 14.0);
        // 14 x 1.5 = 21, while designSize keeps the unscaled 14.
        QCOMPARE(light.text.bodyMedium.pixelSize, 21);
        QCOMPARE(light.text.bodyMedium.weight, 500);
        QCOMPARE(light.text.bodyMedium.color, QColor::fromRgba(0xFF2E3E5C));
        QCOMPARE(light.text.displayLarge.pixelSize, 86); // 57 x 1.5 = 85.5, rounded
        QCOMPARE(light.text.headlineSmall.weight, 700);
        QCOMPARE(light.text.labelSmall.pixelSize, 17);
        const QFont font = light.text.bodyMedium.font();
        // QFontInfo tells which family was really matched; QFont itself would only repeat the name
        // asked for.
        QCOMPARE(QFontInfo(font).family(), QStringLiteral("League Spartan"));
        QCOMPARE(font.weight(), QFont::Medium);
        // A screen that asks for the theme's family by its own name gets the same face.
        QCOMPARE(QFontInfo(QFont(QString::fromLatin1(AppFonts::kThemeFamily))).family(),
                 QStringLiteral("League Spartan"));
        QCOMPARE(light.appBarTitle.pixelSize, 27);
        QCOMPARE(light.appBarTitle.weight, 700);

        const Theme dark = darkTheme();
        QVERIFY(dark.dark);
        QCOMPARE(dark.primary, QColor::fromRgba(0xFF00BAFF));
        QCOMPARE(dark.text.bodyMedium.color, QColor(Qt::white));
        QCOMPARE(dark.inputFill, QColor::fromRgba(0xFF121212));
    }

    void lightThemeFillsInputFieldsGreyWithoutBorder()
    {
        // This changes the application object, which the other tests in this program share; the
        // style sheet is cleared again at the end.
        applyTheme(*qApp, lightTheme());
        QCOMPARE(qApp->palette().color(QPalette::Window), QColor(Qt::white));
        QCOMPARE(qApp->palette().color(QPalette::Highlight), QColor::fromRgba(0xFF0077A3));

        QWidget page;
        page.resize(300, 120);
        auto* field = new QLineEdit(&page);
        // The field covers x 20 to 279 and y 20 to 79. The probes below follow from that: row 20
        // is its first row, row 18 is already page, and (20, 20) is its corner. They count on one
        // image pixel for each widget pixel.
        field->setGeometry(20, 20, 260, 60);
        page.show();
        const QImage image = page.grab().toImage();
        // Inside the field: the fill. Just outside its straight edge: the white page, no line.
        QCOMPARE(QColor(image.pixel(150, 50)), QColor::fromRgba(0xFFF5F5F5));
        QCOMPARE(QColor(image.pixel(150, 20)), QColor::fromRgba(0xFFF5F5F5));
        QCOMPARE(QColor(image.pixel(150, 18)), QColor(Qt::white));
        // The rounded corner leaves the page colour in the field's very corner.
        QCOMPARE(QColor(image.pixel(20, 20)), QColor(Qt::white));
        qApp->setStyleSheet(QString());
    }

    void overlayShowsStatusAndBlocksInputUntilDismissed()
    {
        fakes::FakeClock clock;
        LoadingOverlay overlay(&clock);
        QWidget window;
        window.resize(800, 600);
        auto* layout = new QVBoxLayout(&window);
        auto* field = new QLineEdit(&window);
        field->setObjectName(QStringLiteral("field"));
        layout->addWidget(field);
        // The host is not put in the layout; it has to cover the whole window by itself, as the
        // geometry check below confirms.
        auto* host = new LoadingOverlayHost(overlay, &window);
        window.show();
        // Keyboard focus needs an active window; without the wait focusWidget() could be null.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        field->setFocus();
        QVERIFY(!host->isVisible());

        overlay.show(QStringLiteral("Loading..."));
        QVERIFY(overlay.isBusy());
        QCOMPARE(overlay.status(), QStringLiteral("Loading..."));
        QVERIFY(host->isVisible());
        QCOMPARE(host->geometry(), window.rect());
        QCOMPARE(host->statusText(), QStringLiteral("Loading..."));
        QVERIFY(host->blocksInput());
        // A click on the field lands on the overlay; typing does not reach the field.
        QWidget* hit = window.childAt(field->geometry().center());
        QVERIFY(hit == host || host->isAncestorOf(hit));
        // The keys go to whatever has the focus now, as real typing would, so this passes only if
        // the focus has left the field.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));
        QCOMPARE(field->text(), QString());

        // A page added later stays under the overlay.
        auto* later = new QLabel(QStringLiteral("later"), &window);
        later->setGeometry(0, 0, 800, 600);
        later->show();
        QTRY_VERIFY(window.childAt(400, 300) == host || host->isAncestorOf(window.childAt(400, 300)));

        overlay.dismiss();
        QVERIFY(!host->isVisible());
        QVERIFY(!overlay.isVisible());
        delete later;
        // Dismissing gives the focus back to the widget that had it before the overlay came up.
        QCOMPARE(QApplication::focusWidget(), field);
        QTest::keyClicks(field, QStringLiteral("abc"));
        QCOMPARE(field->text(), QStringLiteral("abc"));
    }

    void noticesReplaceTheSpinnerAndGoAfterTwoSeconds()
    {
        fakes::FakeClock clock;
        LoadingOverlay overlay(&clock);
        QWidget window;
        window.resize(800, 600);
        auto* host = new LoadingOverlayHost(overlay, &window);
        window.show();

        overlay.show();
        QCOMPARE(host->statusText(), QString());
        // A notice ends the busy state, and unlike the spinner it lets mouse events through to the
        // page.
        overlay.showError(QStringLiteral("Token expire, You have to login again!"));
        QVERIFY(!overlay.isBusy());
        QVERIFY(overlay.notice().has_value());
        QCOMPARE(overlay.notice()->kind, LoadingOverlay::NoticeKind::Error);
        QCOMPARE(host->noticeText(), QStringLiteral("Token expire, You have to login again!"));
        QVERIFY(!host->blocksInput());
        QVERIFY(host->testAttribute(Qt::WA_TransparentForMouseEvents));

        // The first notice would end at 2.0 s. The second replaces it at 1.5 s and has to last
        // until 3.5 s, so at 3.0 s it must still be there: the old time-out may not close the new
        // notice.
        clock.advance(1500ms);
        overlay.showSuccess(QStringLiteral("Report Generated"));
        clock.advance(1500ms); // the first notice's time is over, the second's is not
        QCOMPARE(overlay.notice()->kind, LoadingOverlay::NoticeKind::Success);
        QCOMPARE(host->noticeText(), QStringLiteral("Report Generated"));
        clock.advance(500ms);
        QVERIFY(!overlay.notice().has_value());
        QVERIFY(!host->isVisible());

        // The other way round, a busy indicator takes the place of a notice and blocks input
        // again.
        overlay.showInfo(QStringLiteral("No data available for generate pdf"));
        overlay.show(QStringLiteral("Downloading..."));
        QVERIFY(!overlay.notice().has_value());
        QVERIFY(host->blocksInput());
        clock.advance(5s); // the busy indicator stays until dismissed
        QVERIFY(overlay.isBusy());
    }

    void snackBarReplacesTheCurrentOneAndLastsThreeSeconds()
    {
        fakes::FakeClock clock;
        QWidget window;
        window.resize(900, 700);
        auto* page = new QWidget(&window);
        auto* button = new QWidget(page);
        // The window owns the host as its child, so no pointer is kept here; SnackBarHost::of
        // finds it from any widget inside the window.
        new SnackBarHost(&window, &clock);
        window.show();

        TolvaneCustomSnackBar::show(button, true, QStringLiteral("Saved successfully"));
        SnackBarHost* host = SnackBarHost::of(button);
        QVERIFY(host);
        QVERIFY(host->current().has_value());
        QCOMPARE(host->current()->success, true);
        QCOMPARE(snackBarText(&window), QStringLiteral("Saved successfully"));
        QCOMPARE(snackBars(&window).first()->property("success").toBool(), true);

        // The second bar comes at 2 s and gets its own full three seconds, until 5 s.
        clock.advance(2000ms);
        TolvaneCustomSnackBar::show(button, false, QStringLiteral("Exception: boom"));
        // The first one leaves at once; only the new one is showing.
        QCOMPARE(snackBars(&window).size(), 1);
        QCOMPARE(snackBarText(&window), QStringLiteral("Exception: boom"));
        QCOMPARE(host->current()->success, false);
        QCOMPARE(host->shownCount(), 2);
        QVERIFY(snackBars(&window).first()->isVisible());
        const QRect bar = snackBars(&window).first()->geometry();
        QVERIFY(window.rect().contains(bar));

        clock.advance(2000ms); // 4 s after the first, 2 s after the second
        QVERIFY(host->current().has_value());
        clock.advance(1000ms);
        QVERIFY(!host->current().has_value());
        QVERIFY(snackBars(&window).isEmpty());
        // Bars under this name are not found by snackBars(), so they are looked for separately.
        // The retry runs the event loop until they are gone.
        QTRY_VERIFY(window.findChildren<QWidget*>(QStringLiteral("snackBarLeaving")).isEmpty());
    }

    void snackBarActionLastsUntilPressedOrEnded()
    {
        fakes::FakeClock clock;
        QWidget window;
        window.resize(900, 700);
        auto* host = new SnackBarHost(&window, &clock);
        window.show();

        int undone = 0;
        // The returned serial names this snack bar for a later dismiss(). Passing std::nullopt as
        // the duration means that it stays until it is pressed, replaced or dismissed.
        const int serial = host->show(true, QStringLiteral("Deleted successfully!"),
                                      {QStringLiteral("Undo"), [&undone] { ++undone; }}, std::nullopt);
        QCOMPARE(host->current()->actionLabel, QStringLiteral("Undo"));
        clock.advance(60s); // no time-out
        QVERIFY(host->current().has_value());
        auto* action = snackBars(&window).first()->findChild<QPushButton*>(QStringLiteral("snackBarAction"));
        QVERIFY(action);
        QVERIFY(snackBars(&window).first()->findChild<QWidget*>(QStringLiteral("snackBarClose")));
        QTest::mouseClick(action, Qt::LeftButton);
        QCOMPARE(undone, 1);
        QVERIFY(!host->current().has_value()); // pressing it ends the snack bar
        // With no current snack bar this does nothing, so the action cannot run a second time.
        host->triggerAction();
        QCOMPARE(undone, 1);

        // An owner ends its own snack bar only, never a newer one.
        const int first = host->show(true, QStringLiteral("one"), {QStringLiteral("Undo"), [] {}}, std::nullopt);
        QVERIFY(first > serial);
        host->show(false, QStringLiteral("two"));
        host->dismiss(first);
        QCOMPARE(host->current()->message, QStringLiteral("two"));
        const int third = host->show(true, QStringLiteral("three"), {QStringLiteral("Undo"), [] {}}, std::nullopt);
        host->dismiss(third);
        QVERIFY(!host->current().has_value());
    }

    void snackBarWithoutAHostDoesNothing()
    {
        // A null widget is accepted and ignored.
        TolvaneCustomSnackBar::show(nullptr, true, QStringLiteral("x"));

        fakes::FakeClock clock;
        QWidget window;
        auto* screen = new QWidget(&window);
        auto* host = new SnackBarHost(&window, &clock);
        TolvaneCustomSnackBar::show(screen, true, QStringLiteral("first"));
        // The bar already showing outlives its host, and with the host gone nothing new can be
        // shown in this window.
        delete host;
        TolvaneCustomSnackBar::show(screen, false, QStringLiteral("after the host went"));
        QVERIFY(!SnackBarHost::of(screen));
        QCOMPARE(snackBars(&window).size(), 1); // only the first one, left as it was
        QCOMPARE(snackBarText(&window), QStringLiteral("first"));

        // A closed screen: the caller's guard is empty.
        QPointer<QWidget> closed = new QWidget(&window);
        delete closed.data();
        TolvaneCustomSnackBar::show(closed, true, QStringLiteral("late"));
        QCOMPARE(snackBars(&window).size(), 1);

        // A screen taken out of its window finds no host.
        fakes::FakeClock other;
        QWidget second;
        new SnackBarHost(&second, &other);
        // With no parent the orphan is a window of its own. The host in the other window must not
        // be used in its place, since the message would then appear somewhere unrelated.
        QWidget orphan;
        TolvaneCustomSnackBar::show(&orphan, true, QStringLiteral("nowhere"));
        QVERIFY(snackBars(&second).isEmpty());
    }
};

// The generated moc file is included after this because the class with Q_OBJECT is defined in this
// source file and not in a header.
QTEST_MAIN(TestUi)
#include "test_ui.moc"
