/*
 * Drives the widgets through their public interface and simulated mouse and key input, then
 * compares texts, sizes, geometry and signals with fixed expectations. Tests with several cases
 * take their rows from a function of the same name ending in _data, which Qt Test runs first. They
 * share one top-level window, built anew before a test row and destroyed after it, and widgets
 * parented to it either live on the stack of the test or go down with the window. Animations,
 * focus changes and network replies finish only while events are processed, so those checks wait
 * for a condition before comparing.
 */
#include "core/widgets/circle_avatar_widget.h"
#include "core/widgets/dotted_border_path.h"
#include "core/widgets/filter_dropdown_button.h"
#include "core/widgets/global_search_app_bar.h"
#include "core/widgets/gradient_text_field.h"
#include "core/widgets/overlay_dialog.h"
#include "core/widgets/page_keys.h"
#include "core/widgets/pdf_universal_image.h"
#include "core/widgets/permit_deny_widget.h"
#include "core/widgets/picture_url.h"
#include "core/widgets/pos_modern_text_field.h"
#include "core/widgets/returned_tag_widget.h"
#include "core/widgets/universal_image.h"
#include "core/widgets/view_modal_sheet.h"

#include "support/wait.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QNetworkAccessManager>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

using namespace orvella;

// Qt Test finds the private slots by name through the meta-object and treats init, cleanup and the
// _data suffix specially, so renaming one of these changes what is run.
class TestWidgetKit final : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before each data row, not just once per test function. Waiting for exposure matters
    // because later visibility, focus and mouse checks need a window that is really on screen.
    void init()
    {
        window = std::make_unique<QWidget>();
        window->resize(1000, 800);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    // Deletes the window together with the heap widgets parented to it. Widgets on a test's stack
    // are gone by then and have already left the parent's child list, so nothing is deleted twice.
    void cleanup() { window.reset(); }

    // Return in a single-form page saves as its Save button would, unless the focused control
    // keeps Return for itself; a Save that is busy (disabled) is not pressed again.
    void returnSavesASingleFormPage_data()
    {
        // Here saves is the number of clicks the Save button should report after one key press,
        // and focus names the control that receives the key.
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("saveEnabled");
        QTest::addColumn<int>("saves");
        QTest::newRow("name field") << "name" << true << 1;
        QTest::newRow("Enter on the keypad") << "keypad" << true << 1;
        QTest::newRow("busy save") << "name" << false << 0;
        QTest::newRow("cancel button") << "cancel" << true << 0;
        QTest::newRow("multi-line note") << "note" << true << 0;
        QTest::newRow("field with its own Return") << "entry" << true << 0;
        QTest::newRow("search field") << "search" << true << 0;
    }
    void returnSavesASingleFormPage()
    {
        QFETCH(QString, focus);
        QFETCH(bool, saveEnabled);
        QFETCH(int, saves);
        auto* form = new QWidget(window.get());
        auto* column = new QVBoxLayout(form);
        auto* name = new QLineEdit(form);
        auto* note = new QTextEdit(form);
        auto* entry = new QLineEdit(form);
        auto* search = new QLineEdit(form);
        // No keepReturn call is made for this field. Its object name is the only setting that
        // tells it from the name field, so the search row depends on this exact string.
        search->setObjectName(QStringLiteral("unitSearchField"));
        auto* cancel = new QPushButton(QStringLiteral("Cancel"), form);
        auto* save = new QPushButton(QStringLiteral("Save"), form);
        for (QWidget* w : std::initializer_list<QWidget*>{name, note, entry, search, cancel, save})
            column->addWidget(w);
        // The three counters tell apart where the key press ended up: at Save, at Cancel, or at
        // the entry field's own handler.
        int saved = 0;
        int cancelled = 0;
        int added = 0;
        QObject::connect(save, &QPushButton::clicked, save, [&saved] { ++saved; });
        QObject::connect(cancel, &QPushButton::clicked, cancel, [&cancelled] { ++cancelled; });
        QObject::connect(entry, &QLineEdit::returnPressed, entry, [&added] { ++added; });
        ui::submitOnReturn(form, save);
        // The entry field keeps its own returnPressed handler, and this call is what should stop
        // the form from saving as well.
        ui::keepReturn(entry);
        // Disabled only after the Return handling is installed, so the busy row shows that the
        // button's state counts at the time of the key press, not at setup.
        save->setEnabled(saveEnabled);
        form->show();
        window->activateWindow();
        // A widget gains keyboard focus only in the active window, so without this wait setFocus
        // below might not take effect before the key arrives.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QWidget* target = focus == "note" ? static_cast<QWidget*>(note)
            : focus == "entry"            ? static_cast<QWidget*>(entry)
            : focus == "search"           ? static_cast<QWidget*>(search)
            : focus == "cancel"           ? static_cast<QWidget*>(cancel)
                                          : static_cast<QWidget*>(name);
        target->setFocus();
        // Qt reports the main Return key and the keypad's Enter as two different key codes, so
        // handling one does not cover the other.
        if (focus == "keypad")
            QTest::keyClick(target, Qt::Key_Enter, Qt::KeypadModifier);
        else
            QTest::keyClick(target, Qt::Key_Return);
        QCOMPARE(saved, saves);
        // Return on the focused Cancel button must neither save nor press Cancel.
        QCOMPARE(cancelled, 0);
        // The key must still reach the entry field exactly once; blocking the form's save may not
        // swallow it.
        QCOMPARE(added, focus == "entry" ? 1 : 0);
        if (focus == "note")
            QCOMPARE(note->toPlainText(), QStringLiteral("\n"));
    }

    // The rows fit a limit of 100 per axis and values that follow |x| + |y|. For the corner that
    // sum is 200, so scale is 1 - 0.035 * 2 = 0.93 and glow is 0.2 * 2 = 0.4. For x = -50 they are
    // 0.9825 and 0.1, while rotationY keeps the sign of x: 0.15 * -0.5 = -0.075. The border is 2
    // for the rows with an offset and 0 at rest.
    void permitDenyTilt_data()
    {
        QTest::addColumn<QPointF>("drag");
        QTest::addColumn<QPointF>("offset");
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<qreal>("glow");
        QTest::addColumn<qreal>("rotationY");
        QTest::addColumn<qreal>("border");
        QTest::newRow("300 to the right") << QPointF(300, 0) << QPointF(100, 0) << 0.965 << 0.2 << 0.15 << 2.0;
        QTest::newRow("corner") << QPointF(100, -100) << QPointF(100, -100) << 0.93 << 0.4 << 0.15 << 2.0;
        QTest::newRow("rest") << QPointF(0, 0) << QPointF(0, 0) << 1.0 << 0.0 << 0.0 << 0.0;
        QTest::newRow("left") << QPointF(-50, 0) << QPointF(-50, 0) << 0.9825 << 0.1 << -0.075 << 2.0;
    }
    void permitDenyTilt()
    {
        QFETCH(QPointF, drag);
        QFETCH(QPointF, offset);
        QFETCH(qreal, scale);
        QFETCH(qreal, glow);
        QFETCH(qreal, rotationY);
        QFETCH(qreal, border);
        PermitDenyWidget card(window.get());
        // The drag arrives in steps, as mouse moves do.
        for (int i = 0; i < 3; ++i)
            card.panUpdate(drag / 3);
        // With a drag of 300 the first step of 100 already reaches the limit, and the next two
        // must leave the offset there.
        QCOMPARE(card.dragOffset(), offset);
        const PermitDenyTilt tilt = card.tilt();
        QCOMPARE(tilt.scale, scale);
        // QCOMPARE compares floating-point values with a relative tolerance, which shrinks to
        // nothing at zero. Adding 1 to both sides keeps a tiny rounding error in the rest row from
        // failing the test.
        QCOMPARE(tilt.glowOpacity + 1, glow + 1);
        QCOMPARE(tilt.rotationY + 1, rotationY + 1);
        QCOMPARE(tilt.borderWidth + 1, border + 1);
        // At rest the transform is the identity.
        if (offset.isNull())
            QVERIFY(tilt.transform(QPointF(200, 200)).isIdentity());
        else
            QVERIFY(!tilt.transform(QPointF(200, 200)).isIdentity());
    }

    // Checks that the card swings past its rest position before settling, and that it can be
    // caught again on the way.
    void permitDenySpringsBack()
    {
        PermitDenyWidget card(window.get());
        card.panUpdate(QPointF(80, -40));
        card.panEnd();
        QVERIFY(card.isSpringingBack());
        // The drag ends at x = 80, so a negative x can only come from overshooting the centre. The
        // flag is gathered inside the wait condition because the swing is over by the time the
        // wait returns.
        bool crossedZero = false;
        QVERIFY(test::waitUntil([&] {
            crossedZero = crossedZero || card.dragOffset().x() < 0;
            return !card.isSpringingBack();
        }));
        QVERIFY(crossedZero);
        // The offset has to end at zero, not merely near it, since the border is tied to the card
        // being at rest.
        QCOMPARE(card.dragOffset(), QPointF(0, 0));
        QCOMPARE(card.tilt().borderWidth, 0.0);

        // A new drag during the spring-back stops it where it is and goes on from there.
        card.panUpdate(QPointF(60, 0));
        card.panEnd();
        const QPointF released = card.dragOffset();
        // Waits until the spring has moved at least once, otherwise the new drag would begin at
        // the release point and prove nothing about stopping midway.
        QVERIFY(test::waitUntil([&] { return card.dragOffset() != released; }));
        // No events are processed between this read and the next panUpdate, so the position cannot
        // move on in between.
        const QPointF at = card.dragOffset();
        card.panUpdate(QPointF(1, 0));
        QVERIFY(!card.isSpringingBack());
        // The new step is added to the caught position, not to the old release point. The clamp
        // mirrors the card's own limit, and y stays as it was because the step has none.
        QCOMPARE(card.dragOffset(), QPointF(std::clamp(at.x() + 1, -100.0, 100.0), at.y()));
    }

    // The test never calls show() on the card, so the fade has to begin with construction. It must
    // end at exactly 1.0, as the wait has no tolerance.
    void permitDenyFadesIn()
    {
        PermitDenyWidget card(window.get());
        QVERIFY(card.cardOpacity() < 0.5);
        QVERIFY(test::waitUntil([&] { return card.cardOpacity() == 1.0; }));
    }

    // The first two characters are taken as they are, so "Store" gives "St" and not "ST". Shorter
    // names are shown whole, down to an empty text.
    void avatarInitials_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Store") << "Store" << "St";
        QTest::newRow("one letter") << "A" << "A";
        QTest::newRow("none") << "" << "";
    }
    void avatarInitials()
    {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        QCOMPARE(CircleAvatarWidget(name).shownText(), shown);
        // Without a size argument the avatar is 50 by 50, whatever the name's length, and that
        // includes the empty name.
        QCOMPARE(CircleAvatarWidget(name).size(), QSize(50, 50));
        QCOMPARE(CircleAvatarWidget(name, QSize(40, 40)).size(), QSize(40, 40));
    }

    void returnedTag()
    {
        auto* shown = new ReturnedTagWidget(true, "Returned", window.get());
        auto* hidden = new ReturnedTagWidget(false, "Returned", window.get());
        window->show();
        // Qt does not show a child on its own when it is created in a window that is already
        // visible, so the tag has to make itself visible when its flag is true.
        QVERIFY(shown->isVisible());
        QVERIFY(!hidden->isVisible());
    }

    void universalImageSources()
    {
        // The kind is judged from the text alone: these paths need not exist. A leading slash
        // means a file, while a relative path counts as a bundled asset.
        QCOMPARE(UniversalImage::sourceKind(""), UniversalImage::Source::Placeholder);
        QCOMPARE(UniversalImage::sourceKind("https://x.test/a.png"), UniversalImage::Source::Network);
        QCOMPARE(UniversalImage::sourceKind("/tmp/a.png"), UniversalImage::Source::File);
        QCOMPARE(UniversalImage::sourceKind("images/logo.png"), UniversalImage::Source::Asset);

        // The directory and the picture in it are removed when this object goes out of scope, so
        // no file is left behind.
        QTemporaryDir dir;
        const QString file = dir.filePath("p.png");
        QImage red(8, 8, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(file));
        // No events run between construction and the check, so a local picture must be loaded, or
        // found missing, within the constructor.
        QVERIFY(!UniversalImage(file).isShowingPlaceholder());
        QVERIFY(UniversalImage(dir.filePath("missing.png")).isShowingPlaceholder());
        QVERIFY(UniversalImage("").isShowingPlaceholder());
        QVERIFY(!UniversalImage(":/widgets/barcode.svg").isShowingPlaceholder());

        // An unreachable address ends on the placeholder.
        QNetworkAccessManager network;
        // Nothing is expected to listen on port 1 of the local machine, so the request fails
        // without leaving it. The network manager is declared first and therefore outlives the
        // image that uses it.
        UniversalImage remote("http://127.0.0.1:1/none.png", QSize(120, 120), Qt::KeepAspectRatio, &network);
        // Loading must be reported straight after construction; otherwise the wait below would end
        // at once without a request having been made.
        QVERIFY(remote.isLoading());
        QVERIFY(test::waitUntil([&] { return !remote.isLoading(); }));
        QVERIFY(remote.isShowingPlaceholder());
    }

    // A genuine PNG is encoded in memory here, so the picture rows carry bytes that really decode
    // and no image file is needed.
    void pdfLogo_data()
    {
        QImage dot(4, 4, QImage::Format_RGB32);
        dot.fill(Qt::blue);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        dot.save(&buffer, "PNG");
        using K = UniversalImageContent::Kind;
        QTest::addColumn<QVariant>("value");
        // The enum travels as an int, so a failed comparison prints both numbers.
        QTest::addColumn<int>("kind");
        QTest::newRow("bytes") << QVariant(png) << int(K::Picture);
        QTest::newRow("bad bytes") << QVariant(QByteArray("nope")) << int(K::InvalidImage);
        // The leading blanks and line break show that SVG text is recognised by its first real
        // content, not by its very first character.
        QTest::newRow("svg after blanks") << QVariant(QString("  \n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"/>"))
                                          << int(K::Svg);
        QTest::newRow("data url") << QVariant(QString("data:image/png;base64,") + QString::fromLatin1(png.toBase64()))
                                  << int(K::Picture);
        // Undecodable text in a data url gives Empty, whereas undecodable raw bytes give
        // InvalidImage; the two failures are kept apart.
        QTest::newRow("bad base64") << QVariant(QString("data:image/png;base64,@@not-base64@@")) << int(K::Empty);
        QTest::newRow("other text") << QVariant(QString("logo.png")) << int(K::NoImage);
        QTest::newRow("number") << QVariant(42) << int(K::Empty);
        QTest::newRow("nothing") << QVariant() << int(K::Empty);
    }
    void pdfLogo()
    {
        QFETCH(QVariant, value);
        QFETCH(int, kind);
        QCOMPARE(int(universalImage(value).kind), kind);
    }

    void dashedOutline()
    {
        const QPainterPath dashes = dottedBorderPath(QSizeF(100, 40), BorderType::rect, 0);
        // The outline runs 98.5 x 38.5 from (0.75, 0.75): 274 long, a dash every 8.
        int starts = 0;
        // Each dash begins with its own move, so the move elements give both the number of dashes
        // and their starting points.
        QList<QPointF> firsts;
        for (int i = 0; i < dashes.elementCount(); ++i)
            if (dashes.elementAt(i).isMoveTo()) {
                ++starts;
                firsts.append(QPointF(dashes.elementAt(i).x, dashes.elementAt(i).y));
            }
        // 34 whole steps of 8 cover 272 of the 274, and one more dash starts there with only 2
        // left, which makes 35.
        QCOMPARE(starts, 35);
        QCOMPARE(firsts.at(0), QPointF(0.75, 0.75));
        QCOMPARE(firsts.at(1), QPointF(8.75, 0.75));
        // Each dash is 4 long, also round the corners; the last one is cut short at the end.
        const QList<QPolygonF> pieces = dashes.toSubpathPolygons();
        QCOMPARE(pieces.size(), 35);
        QCOMPARE(pieces.first().first(), QPointF(0.75, 0.75));
        QCOMPARE(pieces.first().last(), QPointF(4.75, 0.75));
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            qreal length = 0;
            for (qsizetype j = 1; j < pieces.at(i).size(); ++j)
                length += QLineF(pieces.at(i).at(j - 1), pieces.at(i).at(j)).length();
            // The lengths are summed over the segments of a piece because a dash that bends round
            // a corner has more than one. Only the last piece is held to 2 instead of 4.
            QVERIFY2(std::abs(length - (i + 1 < pieces.size() ? 4.0 : 2.0)) < 1e-9,
                     qPrintable(QString("dash %1 is %2 long").arg(i).arg(length)));
        }
        // The dash over the first corner bends round it: (96.75, 0.75) to (99.25, 2.25).
        QCOMPARE(pieces.at(12).first(), QPointF(96.75, 0.75));
        // Dash 12 starts 12 * 8 = 96 along the top edge. It uses 2.5 to reach the corner at x =
        // 99.25, and the remaining 1.5 runs down from 0.75 to 2.25.
        QCOMPARE(pieces.at(12).last(), QPointF(99.25, 2.25));
        // A rounded outline is dashed just as evenly.
        QVERIFY(dottedBorderPath(QSizeF(120, 120), BorderType::rRect, 12).toSubpathPolygons().size() > 40);
    }

    // The server address ends in a slash, so the row with a leading slash also guards against a
    // doubled one. Full addresses pass through unchanged, and an empty path stays empty instead of
    // turning into the bare server address.
    void pictureUrls_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("url");
        QTest::newRow("relative") << "uploads/emp/1.png" << "https://pos.test/uploads/emp/1.png";
        QTest::newRow("leading slash") << "/uploads/1.png" << "https://pos.test/uploads/1.png";
        QTest::newRow("absolute") << "http://cdn.test/a.png" << "http://cdn.test/a.png";
        QTest::newRow("https") << "https://cdn.test/a.png" << "https://cdn.test/a.png";
        QTest::newRow("empty") << "" << "";
    }
    void pictureUrls()
    {
        QFETCH(QString, path);
        QFETCH(QString, url);
        QCOMPARE(serverPictureUrl(path, "https://pos.test/").toString(), url);
    }

    // Opens a details sheet against a small local server and inspects the raw request that the
    // picture download sends.
    void picturesCarryNoCredentials()
    {
        QTcpServer server;
        // No port is given, so the system picks a free one; it is read back below to build the
        // address.
        QVERIFY(server.listen(QHostAddress::LocalHost));
        QByteArray request;
        connect(&server, &QTcpServer::newConnection, this, [&] {
            QTcpSocket* socket = server.nextPendingConnection();
            // The socket pointer is captured by value because the local variable is gone when data
            // arrives, while the request buffer is shared by reference.
            connect(socket, &QTcpSocket::readyRead, socket, [&, socket] {
                // A request may arrive in several pieces, so they are collected until the blank
                // line that ends the headers.
                request += socket->readAll();
                if (request.contains("\r\n\r\n"))
                    socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            });
        });
        QNetworkAccessManager network;
        const QString domain = QString("http://127.0.0.1:%1/").arg(server.serverPort());
        OverlayDialog* sheet = viewModalSheet(window.get(), {{"Name", "Rahim"}},
                                              ViewModalSheetOptions{{}, {}, QString("uploads/p.png"), true},
                                              &network, domain);
        QVERIFY(sheet);
        // Waiting for the end of the headers is what gives the checks below their meaning: a
        // header absent from half a request could still follow.
        QVERIFY(test::waitUntil([&] { return request.contains("\r\n\r\n"); }));
        QVERIFY(request.startsWith("GET /uploads/p.png "));
        // Header names are case-insensitive in HTTP, so the request is lowered before searching.
        QVERIFY(!request.toLower().contains("authorization"));
        QVERIFY(!request.toLower().contains("cookie"));
    }

    // The dividers column counts only those between rows, one fewer than the entries; the one
    // under the title is added in the test.
    void detailsSheet_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("dividers");
        QTest::newRow("one entry") << 1 << 0;
        QTest::newRow("three entries") << 3 << 2;
    }
    void detailsSheet()
    {
        QFETCH(int, rows);
        QFETCH(int, dividers);
        QList<QPair<QString, QString>> details;
        for (int i = 0; i < rows; ++i)
            details.append({QString("Label %1").arg(i), QString("Value %1").arg(i)});
        OverlayDialog* sheet = viewModalSheet(window.get(), details);
        QCOMPARE(sheet->findChildren<QLabel*>("viewSheetLabel").size(), rows);
        QCOMPARE(sheet->findChildren<QLabel*>("viewSheetValue").first()->text(), QString("Value 0"));
        // One divider under the title, then one between rows.
        QCOMPARE(sheet->findChildren<QFrame*>("viewSheetDivider").size(), 1 + dividers);
        // With default options the sheet has neither a picture nor a description box.
        QVERIFY(!sheet->findChild<QWidget*>("viewSheetPicture"));
        QVERIFY(!sheet->findChild<QWidget*>("viewSheetDescription"));
        sheet->findChild<QAbstractButton*>("viewSheetClose")->click();
        // The sheet need not vanish within the click itself, so the test waits until no dialog is
        // left on the window.
        QVERIFY(test::waitUntil([&] { return !OverlayDialog::topmost(window.get()); }));
    }

    // The option fields are filled by position: description, description title, picture path,
    // showImage. Reordering them would change the meaning of these initialisers.
    void detailsSheetOptions()
    {
        // A picture only with showImage; the asset stands in without an image.
        OverlayDialog* a = viewModalSheet(window.get(), {{"A", "1"}},
                                          ViewModalSheetOptions{{}, {}, QString("x.png"), false});
        QVERIFY(!a->findChild<QWidget*>("viewSheetPicture"));
        a->done();
        OverlayDialog* b = viewModalSheet(window.get(), {{"A", "1"}}, ViewModalSheetOptions{{}, {}, {}, true});
        // The picture area appears although no path is given, because showImage alone decides it.
        QVERIFY(b->findChild<QWidget*>("viewSheetPicture"));
        b->done();
        // A description title alone shows no box; a description uses the default title.
        OverlayDialog* c = viewModalSheet(window.get(), {{"A", "1"}}, ViewModalSheetOptions{{}, QString("Note"), {}, false});
        QVERIFY(!c->findChild<QWidget*>("viewSheetDescription"));
        c->done();
        OverlayDialog* d = viewModalSheet(window.get(), {{"A", "1"}}, ViewModalSheetOptions{QString("Paid by card"), {}, {}, false});
        QCOMPARE(d->findChild<QLabel*>("viewSheetDescriptionTitle")->text(), QString("Description"));
        QCOMPARE(d->findChild<QLabel*>("viewSheetDescriptionText")->text(), QString("Paid by card"));
        d->done();
    }

    void searchBar()
    {
        GlobalSearchAppBar bar("Products", false, "Search Here....", window.get());
        bar.show();
        // The bar grows from 72 to 81 when the search field opens, so a layout around it has to
        // follow its size hint.
        QCOMPARE(bar.sizeHint().height(), 72);
        QVERIFY(!bar.searchField()->isVisible());
        QSignalSpy tapped(&bar, &GlobalSearchAppBar::searchTapped);
        QTest::mouseClick(bar.findChild<QAbstractButton*>("globalSearchAction"), Qt::LeftButton);
        QCOMPARE(tapped.size(), 1);
        QVERIFY(!bar.isSearching()); // the screen flips the flag
        bar.setSearching(true);
        QCOMPARE(bar.sizeHint().height(), 81);
        QVERIFY(bar.searchField()->isVisible());
        // The bar adds three dots to the hint it was given, which already ended in four.
        QCOMPARE(bar.searchField()->placeholderText(), QString("Search Here......."));
        window->activateWindow();
        // The test never sets the focus itself: opening the search must do that, or scanned digits
        // would go elsewhere.
        QVERIFY(test::waitUntil([&] { return bar.searchField()->hasFocus(); }));
        // A desktop barcode scanner types like a keyboard, ending with Enter.
        QSignalSpy changed(&bar, &GlobalSearchAppBar::searchChanged);
        QTest::keyClicks(bar.searchField(), "8901234");
        QTest::keyClick(bar.searchField(), Qt::Key_Return);
        // The signal may come more than once while typing, so only the last one is checked, and it
        // must carry the whole code.
        QCOMPARE(changed.last().at(0).toString(), QString("8901234"));
    }

    void filterDropdown()
    {
        QList<QVariant> chosen;
        FilterDropdownButton dropdown({{1, "Cash"}, {2, "Bank"}}, QVariant(),
                                      [&](const QVariant& v) { chosen << v; }, {}, 40, 24,
                                      "Select One", window.get());
        QCOMPARE(dropdown.shownText(), QString("Select One"));
        // QComboBox emits activated only for a choice by the user, so the test emits it directly.
        // Index 1 must map to the second item's value, 2, which means the hint takes up no index
        // of its own.
        Q_EMIT dropdown.comboBox()->activated(1);
        QCOMPARE(chosen, QList<QVariant>{2});
        // Until the caller stores the value the hint stays.
        QCOMPARE(dropdown.shownText(), QString("Select One"));
        // The caller owns the selection: the callback only reports a choice, and the shown text
        // changes once the value is handed back.
        dropdown.setSelectedValue(2);
        QCOMPARE(dropdown.shownText(), QString("Bank"));
    }

    void textFields()
    {
        TextFieldOptions readOnly;
        readOnly.readOnly = true;
        readOnly.hint = "Select date";
        PosModernTextField field(readOnly, window.get());
        field.show();
        QSignalSpy tapped(&field, &PosModernTextField::tapped);
        QTest::mouseClick(field.lineEdit(), Qt::LeftButton);
        QCOMPARE(tapped.size(), 1);
        QTest::keyClicks(field.lineEdit(), "abc");
        // A read-only field still reports taps, so a screen can open a picker, but typed keys must
        // leave the text empty.
        QCOMPARE(field.text(), QString());

        TextFieldOptions required;
        // The validator returns the error message, and an empty string means the value is valid.
        required.validator = [](const QString& t) { return t.isEmpty() ? QString("Required") : QString(); };
        PosModernTextField checked(required, window.get());
        QVERIFY(!checked.validate());
        QCOMPARE(checked.errorText(), QString("Required"));
        checked.setText("x");
        QVERIFY(checked.validate());

        TextFieldOptions password;
        password.label = "New Password";
        password.hint = "********";
        password.obscureText = true;
        GradientTextField secret(password, window.get());
        QCOMPARE(secret.lineEdit()->echoMode(), QLineEdit::Password);
        // The label takes the place of the hint while the field is empty, so the asterisks are not
        // shown as placeholder.
        QCOMPARE(secret.lineEdit()->placeholderText(), QString("New Password"));
        secret.setObscureText(false);
        QTest::keyClicks(secret.lineEdit(), "s3cret");
        QCOMPARE(secret.lineEdit()->echoMode(), QLineEdit::Normal);
        QCOMPARE(secret.lineEdit()->displayText(), QString("s3cret"));
        QVERIFY(secret.isLabelFloating());
    }

private:
    // Owns the parent of the widgets under test; it is set in init and emptied in cleanup, so a
    // test can rely on it being non-null.
    std::unique_ptr<QWidget> window;
};

// The test class is defined in a .cpp, so its generated meta-object code has to be included after
// it; without that the program does not link.
QTEST_MAIN(TestWidgetKit)
#include "test_widget_kit.moc"
