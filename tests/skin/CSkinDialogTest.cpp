// The skinned dialog base, run as real windows on the offscreen platform. A small test window
// derives from it as the program's windows do; the faces are drawn by the tests themselves so
// a copied rectangle can be told apart by its colour.
#include "skin/CSkinDialog.h"

#include "device/MessageSink.h"
#include "platform/AppResources.h"
#include "tests/support/PixelCount.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPaintEvent>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

// The face colours are far apart, so one grabbed pixel shows whether the plain face, the hover
// image or the checked image was copied there; kFaceSize is the size of all three images and so
// the size the window opens at.
const QColor kFace(30, 30, 30);
const QColor kHoverFace(0, 200, 0);
const QColor kCheckedFace(0, 0, 200);
const QSize kFaceSize(300, 200);

// Records of the test window (the progress window's style unless a test says otherwise).
const SkinButton kA = SkinButton::button(10, {20, 20, 80, 50});
// Record rectangles are left, top, right, bottom with right and bottom exclusive: kA covers x
// 20..79 and y 20..49, as the edge test checks.
const SkinButton kB = SkinButton::button(11, {60, 40, 120, 70});  // overlaps kA at 60..79 x 40..49
// A label with a Chinese and an English caption, spanning x 20..199 and y 100..129.
const SkinButton kLabel = SkinButton::label(12, {20, 100, 200, 130}, u"你好", u"Hello");

// The window records what the base class hands it (clicks, move starts, paint regions, messages)
// and answers its questions (current page, key light colours) from public fields that the tests
// set.
class TestWindow : public CSkinDialog {
public:
    // The records are only kept here; they reach buttonTable when the base class calls initDialog.
    TestWindow(const SkinStyle& style, const std::string& language, std::vector<SkinButton> records)
        : CSkinDialog(style, language), records_(std::move(records))
    {
    }

    // Ids passed to buttonClicked, in order, so a test can check both which records took a click
    // and how many clicks there were.
    std::vector<int> clicks;
    // Counts every drag start, whether or not realMoves lets it move the window.
    int movesStarted = 0;
    bool realMoves = false;
    // The region of each paint event; open and grabbed clear it, so a test sees only the paints
    // its own steps cause.
    std::vector<QRegion> paints;
    std::vector<std::tuple<unsigned, std::uintptr_t, std::intptr_t>> messages;
    // What currentPage reports; the page tests change it between clicks without reopening the
    // window.
    int page = 0;
    // Key index to light colour; a key with no entry reads as black.
    std::map<int, ColorRef> lights;
    // When set, initDialog ends the dialog with Rejected before its event loop has started.
    bool endAtOnce = false;

    // Each delivered message is kept as a tuple, so a test can compare message, wparam and lparam
    // at once.
    void onWindowMessage(unsigned m, std::uintptr_t w, std::intptr_t l) override { messages.emplace_back(m, w, l); }

protected:
    // Copies the records to the front of buttonTable; buttonTable must hold at least as many slots
    // as there are records, and the slots after them keep what the base class gave them.
    void initDialog() override
    {
        std::copy(records_.begin(), records_.end(), buttonTable.begin());
        if (endAtOnce) endDialog(QDialog::Rejected);
    }
    // Only the id is recorded, so two records sharing a rectangle can be told apart by which id
    // arrives.
    void buttonClicked(SkinButton& button) override { clicks.push_back(button.id); }
    int currentPage() const override { return page; }
    // A missing key gives RGB(0, 0, 0), which the frame test reads as a black frame.
    ColorRef keyLightColour(int keyIndex) const override
    {
        const auto it = lights.find(keyIndex);
        return it == lights.end() ? RGB(0, 0, 0) : it->second;
    }
    // The counter rises first, so a drag is counted even when the base class is not asked to move
    // the window.
    void beginWindowMove(QPoint globalPoint) override
    {
        ++movesStarted;
        if (realMoves) CSkinDialog::beginWindowMove(globalPoint);
    }
    // The region is taken before the base class paints, so a repaint is recorded even if that
    // painting draws nothing.
    void paintEvent(QPaintEvent* event) override
    {
        paints.push_back(event->region());
        CSkinDialog::paintEvent(event);
    }

private:
    std::vector<SkinButton> records_;
};

// A kFaceSize RGB32 image of one colour, so every pixel outside a copied rectangle has a known
// value.
QImage solidFace(const QColor& colour)
{
    QImage image(kFaceSize, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

class CSkinDialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The folder lives for the whole suite, and each test points the resources at it in SetUp.
        faces = std::make_unique<QTemporaryDir>();
        const QDir dir(faces->path());
        // The progress window's three images; only its colour key, red, is cut out.
        QImage background = solidFace(kFace);
        // The top-left 3 by 3 pixels get the red colour key, so the mask must drop (0, 0) to (2,
        // 2) and keep (3, 0).
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x) background.setPixelColor(x, y, QColor(255, 0, 0));
        background.save(dir.filePath(QStringLiteral("139.png")));
        solidFace(kHoverFace).save(dir.filePath(QStringLiteral("140.png")));
        solidFace(kCheckedFace).save(dir.filePath(QStringLiteral("141.png")));
    }
    static void TearDownTestSuite() { faces.reset(); }

    // Every test starts from the suite's images; the no-skin test points the resources elsewhere
    // after this.
    void SetUp() override { AppResources::loadFrom(faces->path()); }
    // Puts back the program's own resources, so later suites are not left reading the temporary
    // folder.
    void TearDown() override { AppResources::load(); }

    // Builds and shows a window of the given style, waits until it is exposed and has handled its
    // queued events, then forgets the paints of the first show.
    std::unique_ptr<TestWindow> open(std::vector<SkinButton> records, SkinWindow window = SkinWindow::Progress)
    {
        auto w = std::make_unique<TestWindow>(SkinStyle::of(window), language, std::move(records));
        w->show();
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
        // that return void.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        QApplication::processEvents();
        w->paints.clear();
        return w;
    }

    // grab() paints the window, so the paints it causes are cleared too, keeping them out of later
    // repaint checks.
    static QImage grabbed(TestWindow& w)
    {
        const QImage image = w.grab().toImage();
        w.paints.clear();
        return image;
    }

    // Pixels in a rectangle brighter than the face: caption text.
    static int textPixels(const QImage& image, const QRect& rect) { return PixelCount::brighterThan(image, rect, 100); }

    // A full press and release at one point; the drag test shows that both halves are needed for a
    // click and that they must stay on the button.
    static void click(TestWindow& w, QPoint p)
    {
        QTest::mousePress(&w, Qt::LeftButton, {}, p);
        QTest::mouseRelease(&w, Qt::LeftButton, {}, p);
    }

    // Static so that SetUpTestSuite can fill it once for all tests; it is defined below the class.
    static std::unique_ptr<QTemporaryDir> faces;
    // Windows are built from this member, and the caption test changes it after opening and
    // expects the next paint to use the new language.
    std::string language = LanguageCode::English;
};

std::unique_ptr<QTemporaryDir> CSkinDialogTest::faces;

}  // namespace

// --- set-up ---------------------------------------------------------------------------------

TEST_F(CSkinDialogTest, OpensCentredAtItsFacesSizeWithTheColourKeyCutOut)
{
    auto w = open({kA});
    EXPECT_EQ(w->size(), kFaceSize);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Centred on the primary screen: the window's top-left corner is half of the space left over
    // by a 300 by 200 window in each direction.
    EXPECT_EQ(w->pos(), QPoint((screen.width() - 300) / 2, (screen.height() - 200) / 2));
    EXPECT_FALSE(w->mask().contains(QPoint(0, 0)));
    EXPECT_FALSE(w->mask().contains(QPoint(2, 2)));
    EXPECT_TRUE(w->mask().contains(QPoint(3, 0)));
    EXPECT_TRUE(w->mask().contains(QPoint(299, 199)));
}

TEST_F(CSkinDialogTest, TheCutOutIsPaintedTransparentNotInTheKeyColour)
{
    // Where a mask shapes only the input (Wayland), what is painted under the cut-out shows: it
    // must be nothing, while the face keeps its pixels, also in a repaint of the corner alone.
    // The window is drawn as such a compositor shows it: without its mask.
    auto w = open({kA});
    // The mask is removed only while rendering, and then put back, so the window's shape is
    // unchanged after the test.
    const QRegion shape = w->mask();
    w->clearMask();
    const auto drawn = [&](const QRegion& region) {
        QImage image(w->size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        w->render(&image, QPoint(), region);
        return image;
    };
    const QImage whole = drawn(QRegion(w->rect()));
    // A 10 by 10 corner repaint must also leave the cut-out transparent, not only a repaint of the
    // whole window.
    const QImage corner = drawn(QRegion(0, 0, 10, 10));
    w->setMask(shape);
    for (const QImage& image : {whole, corner}) {
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(image.pixel(2, 2)), 0);
        EXPECT_EQ(qAlpha(image.pixel(3, 0)), 255);
    }
    EXPECT_EQ(qAlpha(whole.pixel(150, 100)), 255);
}

TEST_F(CSkinDialogTest, WithoutASkinFolderTheWindowShowsAPlainFaceAndStaysUsable)
{
    // A folder that does not exist, so no face images can be loaded.
    AppResources::loadFrom(QStringLiteral("/nonexistent/VornicTamskRES"));
    auto w = open({kA, kB, kLabel});
    EXPECT_EQ(w->size(), QSize(240, 142));  // big enough for every record
    EXPECT_TRUE(w->mask().isEmpty());
    const QImage image = grabbed(*w);
    // (150, 10) lies outside every record, so it shows the plain face colour that is drawn when
    // there is no image.
    EXPECT_EQ(image.pixelColor(150, 10), QColor(20, 20, 20));
    EXPECT_GT(textPixels(image, toQRect(kLabel.rect)), 20);  // captions still drawn
    click(*w, {30, 30});
    EXPECT_EQ(w->clicks, std::vector<int>{10});
}

TEST_F(CSkinDialogTest, EndingTheWindowWhileItOpensEndsItAsSoonAsItsLoopRuns)
{
    // Built directly rather than through open, because exec() shows the window itself and must be
    // the one to start its loop.
    TestWindow w(SkinStyle::of(SkinWindow::Progress), language, {kA});
    w.endAtOnce = true;
    QTimer::singleShot(3000, &w, [&w] { w.done(42); });  // keeps a broken build from hanging
    // Rejected comes from the endDialog call in initDialog; the timer's 42 would come back only if
    // that end were lost.
    EXPECT_EQ(w.exec(), QDialog::Rejected);
}

// --- hit testing ------------------------------------------------------------------------------

TEST_F(CSkinDialogTest, EmptySlotsAreNeitherDrawnNorHit)
{
    // Ids 0 and -1 both mark an empty slot; isLabel is false and checked is true, so only the id
    // can keep the record hidden.
    for (int id : {0, -1}) {
        SkinButton empty = SkinButton::label(id, {150, 20, 280, 80}, u"空", u"Empty");
        empty.isLabel = false;
        empty.checked = true;  // would show the checked image if it were drawn
        auto w = open({empty});
        // A point over an empty slot counts as bare face, just as if there were no record.
        EXPECT_EQ(w->hitTest({160, 30}), CSkinDialog::HitCode::Caption) << id;
        EXPECT_EQ(w->clickTarget({160, 30}), nullptr);
        EXPECT_FALSE(w->buttonTable[0].hovered);
        const QImage image = grabbed(*w);
        EXPECT_EQ(image.pixelColor(160, 30), kFace);
        // This QRect is x, y, width, height, which is the empty record's area 150..279 by 20..79.
        EXPECT_EQ(textPixels(image, {150, 20, 130, 60}), 0);
        click(*w, {160, 30});
        EXPECT_TRUE(w->clicks.empty());
    }
}

TEST_F(CSkinDialogTest, OverlappingRecordsAreBothHoveredAndTheFirstTakesTheClick)
{
    auto w = open({kA, kB});
    // (70, 45) lies in both kA and kB, so a single hit test marks both as hovered.
    EXPECT_EQ(w->hitTest({70, 45}), CSkinDialog::HitCode::Client);
    EXPECT_TRUE(w->buttonTable[0].hovered);
    EXPECT_TRUE(w->buttonTable[1].hovered);
    // The hit test also stores the point it was given.
    EXPECT_EQ(w->lastMousePoint, QPoint(70, 45));
    click(*w, {70, 45});
    // (100, 60) lies only in kB, so the second click reaches id 11.
    click(*w, {100, 60});
    EXPECT_EQ(w->clicks, (std::vector<int>{10, 11}));
}

TEST_F(CSkinDialogTest, RectangleEdgesDecideHoverAndClicks)
{
    auto w = open({kA});
    struct Case {
        QPoint point;
        bool inside;
    };
    // (20, 20) is kA's first pixel and (79, 49) its last; x 80 and y 50 are its exclusive right
    // and bottom edges; x 19 is just left of it.
    const Case cases[] = {{{20, 20}, true}, {{79, 49}, true}, {{80, 30}, false}, {{30, 50}, false}, {{19, 30}, false}};
    for (const Case& c : cases) {
        w->clicks.clear();
        EXPECT_EQ(w->hitTest(c.point) == CSkinDialog::HitCode::Client, c.inside) << c.point.x() << "," << c.point.y();
        EXPECT_EQ(w->buttonTable[0].hovered, c.inside);
        click(*w, c.point);
        EXPECT_EQ(w->clicks.size(), c.inside ? 1u : 0u);
    }
}

TEST_F(CSkinDialogTest, TheRightAndBottomBandsGiveEdgeCodes)
{
    // The second record fills the bottom-right 10 by 10 pixels, x 290..299 and y 190..199, where
    // the two edge bands meet.
    auto w = open({kA, SkinButton::button(20, {290, 190, 300, 200})});
    using Hit = CSkinDialog::HitCode;
    struct Case {
        QPoint point;
        Hit code;
    };
    const Case cases[] = {
        {{295, 150}, Hit::RightEdge},  {{294, 150}, Hit::Caption},  // x = cw - 6 is not yet in the band
        {{150, 195}, Hit::BottomEdge}, {{150, 194}, Hit::Caption},
        {{295, 195}, Hit::Client},  // a button in the corner wins
        {{295, 189}, Hit::RightEdge},  {{289, 195}, Hit::BottomEdge},
        {{150, 150}, Hit::Caption},    {{30, 30}, Hit::Client},
    };
    for (const Case& c : cases) EXPECT_EQ(w->hitTest(c.point), c.code) << c.point.x() << "," << c.point.y();
    // An id of -1 empties the slot, so the same point now falls through to the corner code.
    w->buttonTable[1].id = -1;
    EXPECT_EQ(w->hitTest({295, 195}), Hit::BottomRightCorner);
    EXPECT_EQ(w->hitTest({294, 194}), Hit::Caption);
}

// --- dragging and clicks ----------------------------------------------------------------------

TEST_F(CSkinDialogTest, APressOnALabelOrTheBareFaceDragsAndNeverClicks)
{
    // (100, 110) is on the label and (250, 80) on the bare face; a press on either starts a move.
    auto w = open({kA, kLabel});
    for (QPoint p : {QPoint(100, 110), QPoint(250, 80)}) {
        QTest::mousePress(w.get(), Qt::LeftButton, {}, p);
        QTest::mouseRelease(w.get(), Qt::LeftButton, {}, p);
    }
    EXPECT_EQ(w->movesStarted, 2);
    EXPECT_TRUE(w->clicks.empty());

    // A press that starts a drag gives no click even if the pointer is over a button on release.
    QTest::mousePress(w.get(), Qt::LeftButton, {}, {250, 80});
    QTest::mouseRelease(w.get(), Qt::LeftButton, {}, {30, 30});
    EXPECT_TRUE(w->clicks.empty());

    click(*w, {30, 30});
    // The third move is the press at (250, 80) above; the press on kA started no move.
    EXPECT_EQ(w->movesStarted, 3);
    EXPECT_EQ(w->clicks, std::vector<int>{10});
}

TEST_F(CSkinDialogTest, TheWindowFollowsThePointerWhenThePlatformCannotMoveIt)
{
    auto w = open({kA});
    // The press now goes on to the base class's move; the offscreen platform cannot run a system
    // move, so the window has to follow the pointer itself.
    w->realMoves = true;
    const QPoint start = w->pos();
    QTest::mousePress(w.get(), Qt::LeftButton, {}, {150, 150});
    QTest::mouseMove(w.get(), {180, 170});
    QTest::mouseRelease(w.get(), Qt::LeftButton, {}, {180, 170});
    // The window moves as far as the pointer did: (180 - 150, 170 - 150) = (30, 20).
    EXPECT_EQ(w->pos(), start + QPoint(30, 20));
    EXPECT_TRUE(w->clicks.empty());
}

TEST_F(CSkinDialogTest, LabelsTakePartInTheClickScanOnlyWhereTheStyleSaysSo)
{
    // The label and the button share a rectangle and the label comes first, so a click gives 5
    // where labels are scanned and 6 where they are skipped.
    const SkinButton label = SkinButton::label(5, {20, 20, 80, 50}, u"标", u"Label");
    const SkinButton under = SkinButton::button(6, {20, 20, 80, 50});
    const std::pair<SkinWindow, int> cases[] = {
        {SkinWindow::Progress, 6},       {SkinWindow::MainWindow, 6},      {SkinWindow::FirmwareUpdate, 6},
        {SkinWindow::KeyMapSettings, 5}, {SkinWindow::BkLightSettings, 5}, {SkinWindow::BkLightMultiSelect, 5},
    };
    for (const auto& [window, expected] : cases) {
        auto w = open({label, under}, window);
        click(*w, {30, 30});
        EXPECT_EQ(w->clicks, std::vector<int>{expected}) << static_cast<int>(window);
    }
}

TEST_F(CSkinDialogTest, ThePageFilterHidesOtherPagesRecordsEverywhere)
{
    // The page records share a rectangle, and page 3's record comes before page 2's, so only the
    // page filter decides which one takes the click at (110, 30).
    const SkinButton common = SkinButton::button(50, {20, 20, 80, 50});
    const SkinButton onPage2 = SkinButton::button(201, {100, 20, 160, 50});
    const SkinButton onPage3 = SkinButton::button(301, {100, 20, 160, 50});
    auto w = open({common, onPage3, onPage2}, SkinWindow::KeyMapSettings);
    for (int page : {2, 3}) {
        w->page = page;
        w->clicks.clear();
        click(*w, {30, 30});
        click(*w, {110, 30});
        // The common record takes its click on every page; the page record's id is page * 100 + 1,
        // so 201 on page 2 and 301 on page 3.
        EXPECT_EQ(w->clicks, (std::vector<int>{50, page * 100 + 1}));
        EXPECT_EQ(w->isShown(w->buttonTable[1]), page == 3);
        // buttonTable[1] holds id 301 and buttonTable[2] id 201, so the hovered slot is the
        // current page's record.
        EXPECT_TRUE(w->buttonTable[page == 3 ? 1 : 2].hovered);
    }
    w->page = 4;
    // Page 4 has no record at (110, 30), so the point counts as bare face.
    EXPECT_EQ(w->hitTest({110, 30}), CSkinDialog::HitCode::Caption);
    // Other windows have no pages.
    auto plain = open({onPage3}, SkinWindow::Progress);
    EXPECT_TRUE(plain->isShown(plain->buttonTable[0]));
}

// --- keyboard and messages ---------------------------------------------------------------------

TEST_F(CSkinDialogTest, EnterEndsWithOkAndEscapeWithCancel)
{
    // Both the main Return key and the keypad Enter accept; Escape rejects.
    const std::pair<Qt::Key, int> cases[] = {
        {Qt::Key_Return, QDialog::Accepted}, {Qt::Key_Enter, QDialog::Accepted}, {Qt::Key_Escape, QDialog::Rejected}};
    for (const auto& [key, result] : cases) {
        auto w = open({kA});
        // QDialog's result is Rejected (0) by default, so it is set to -1 first to show that
        // Escape really set Rejected.
        w->setResult(-1);
        QTest::keyClick(w.get(), key);
        EXPECT_EQ(w->result(), result);
        EXPECT_FALSE(w->isVisible());
        // The key ends the dialog without going through any button's click.
        EXPECT_TRUE(w->clicks.empty());
    }
}

TEST_F(CSkinDialogTest, PostedMessagesReachTheWindowAndAreDroppedOnceItIsGone)
{
    auto w = open({kA});
    auto other = open({kA});
    // Each window gets its own handle, so posted messages can be addressed to one window.
    EXPECT_NE(w->messageHandle(), other->messageHandle());
    postMessage(w->messageHandle(), kMsgProgress, 75, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->messages.empty(); }));
    EXPECT_EQ(w->messages[0], std::make_tuple(kMsgProgress, std::uintptr_t(75), std::intptr_t(0)));
    // The message went to w alone; the other window receives nothing.
    EXPECT_TRUE(other->messages.empty());

    const WindowHandle gone = w->messageHandle();
    postMessage(gone, kMsgFinished, 0, 0);  // still queued when the window goes
    // w is destroyed while a message to its handle is still queued.
    w.reset();
    postMessage(gone, kMsgFinished, 0, 0);
    QApplication::processEvents();
    // Neither the queued message nor the one posted after the window went shows up in the other
    // window.
    EXPECT_TRUE(other->messages.empty());
}

// --- painting ---------------------------------------------------------------------------------

TEST_F(CSkinDialogTest, HoverAndCheckedImagesAreCopiedForTheirRectanglesOnly)
{
    SkinButton checked = SkinButton::button(13, {20, 140, 80, 170});
    checked.checked = true;
    auto w = open({kA, kB, kLabel, checked});
    // The hit test marks kA as hovered, so the next paint copies the hover image into kA's
    // rectangle.
    w->hitTest({30, 30});
    QImage image = grabbed(*w);
    EXPECT_EQ(image.pixelColor(30, 30), kHoverFace);
    EXPECT_EQ(image.pixelColor(110, 60), kFace);  // the other button is not lit
    EXPECT_EQ(image.pixelColor(19, 30), kFace);   // nothing outside the rectangle
    EXPECT_EQ(image.pixelColor(50, 150), kCheckedFace);
    // (50, 150) lies inside the checked record, which starts at y 140; (50, 139) is the row just
    // above it.
    EXPECT_EQ(image.pixelColor(50, 139), kFace);

    // The point is on the label, so kA loses its hover and the label shows no hover image.
    w->hitTest({190, 125});  // a label gets no hover image
    image = grabbed(*w);
    EXPECT_EQ(image.pixelColor(30, 30), kFace);
    EXPECT_EQ(image.pixelColor(195, 125), kFace);
}

TEST_F(CSkinDialogTest, HoverRepaintsOnlyTheRectanglesThatChanged)
{
    auto w = open({kA, kB, kLabel});
    // Clears the recorded paints, moves the pointer, then waits 30 ms so the repaint it triggers
    // has been painted.
    auto moveAndSettle = [&](QPoint p) {
        w->paints.clear();
        QTest::mouseMove(w.get(), p);
        QTest::qWait(30);
    };
    moveAndSettle({30, 30});
    ASSERT_EQ(w->paints.size(), 1u);
    // Only kA's rectangle is repainted, not the whole window.
    EXPECT_EQ(w->paints[0], QRegion(toQRect(kA.rect)));

    moveAndSettle({35, 32});  // still over the same button
    EXPECT_TRUE(w->paints.empty());

    moveAndSettle({110, 60});  // from one button to the other
    ASSERT_EQ(w->paints.size(), 1u);
    // Both the rectangle left behind and the one entered are repainted together in one paint
    // event.
    EXPECT_EQ(w->paints[0], QRegion(toQRect(kA.rect)) + QRegion(toQRect(kB.rect)));

    moveAndSettle({150, 110});  // onto a label: only the button left behind
    ASSERT_EQ(w->paints.size(), 1u);
    // The label itself is not repainted, because a label shows no hover image.
    EXPECT_EQ(w->paints[0], QRegion(toQRect(kB.rect)));
    moveAndSettle({160, 115});
    EXPECT_TRUE(w->paints.empty());
}

TEST_F(CSkinDialogTest, TheBacklightSettingsWindowRecordsHoverButNeverRepaintsForIt)
{
    auto w = open({kA}, SkinWindow::BkLightSettings);
    QTest::mouseMove(w.get(), {30, 30});
    QTest::qWait(30);
    EXPECT_TRUE(w->buttonTable[0].hovered);
    // The hover flag is set, but no paint follows it.
    EXPECT_TRUE(w->paints.empty());
}

TEST_F(CSkinDialogTest, LeavingTheWindowPutsOutTheHover)
{
    auto w = open({kA});
    w->hitTest({30, 30});
    // A Leave event sent directly to the window, as when the pointer leaves it.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(w.get(), &leave);
    EXPECT_FALSE(w->buttonTable[0].hovered);
    // With the hover gone, the next paint shows the plain face at kA.
    EXPECT_EQ(grabbed(*w).pixelColor(30, 30), kFace);
}

TEST_F(CSkinDialogTest, CaptionsFollowTheLanguageAndAMissingOneDrawsNothing)
{
    SkinButton chineseOnly = SkinButton::button(14, {20, 150, 200, 180});
    chineseOnly.isLabel = true;
    // This record has only a Chinese caption, so in English it draws nothing.
    chineseOnly.captions[LanguageCode::Chinese] = u"读写进度";
    auto w = open({kLabel, chineseOnly});
    QImage image = grabbed(*w);
    EXPECT_GT(textPixels(image, toQRect(kLabel.rect)), 20);
    EXPECT_EQ(textPixels(image, toQRect(chineseOnly.rect)), 0);

    language = LanguageCode::Chinese;  // the window reads the language at every paint
    image = grabbed(*w);
    // The Chinese caption must draw more than 40 bright pixels; the English label still draws its
    // own caption.
    EXPECT_GT(textPixels(image, toQRect(chineseOnly.rect)), 40);
    EXPECT_GT(textPixels(image, toQRect(kLabel.rect)), 20);
}

TEST_F(CSkinDialogTest, CaptionConditionAndColourFollowTheStyle)
{
    // shown asks for its caption, hidden is a label whose caption is turned off, and checkedLabel
    // is checked with its own green text colour; each style decides which of these settings it
    // obeys.
    SkinButton shown = SkinButton::button(15, {20, 20, 80, 50});
    shown.showCaption = true;
    SkinButton hidden = kLabel;
    hidden.captionVisible = false;
    SkinButton checkedLabel = kLabel;
    checkedLabel.checked = true;
    checkedLabel.checkedTextColor = RGB(0, 255, 0);

    struct Case {
        SkinWindow window;
        bool shownDrawn;
        bool hiddenDrawn;
        QColor checkedColour;
    };
    // Progress and FirmwareUpdate draw checked text in (0, 0, 190); MainWindow and KeyMapSettings
    // use the record's colour; BkLightMultiSelect ignores the checked state. Only KeyMapSettings
    // obeys showCaption and captionVisible.
    const Case cases[] = {
        {SkinWindow::Progress, false, true, QColor(0, 0, 190)},
        {SkinWindow::FirmwareUpdate, false, true, QColor(0, 0, 190)},
        {SkinWindow::MainWindow, false, true, QColor(0, 255, 0)},
        {SkinWindow::KeyMapSettings, true, false, QColor(0, 255, 0)},
        {SkinWindow::BkLightMultiSelect, false, true, QColor(200, 200, 200)},
    };
    for (const Case& c : cases) {
        // These checks need no painting, so the window is not shown.
        TestWindow w(SkinStyle::of(c.window), language, {});
        EXPECT_EQ(w.captionDrawn(shown), c.shownDrawn) << static_cast<int>(c.window);
        EXPECT_EQ(w.captionDrawn(hidden), c.hiddenDrawn);
        EXPECT_EQ(w.captionColour(checkedLabel), c.checkedColour);
        // Unchecked text is (200, 200, 200) in all five styles.
        EXPECT_EQ(w.captionColour(kLabel), QColor(200, 200, 200));
    }
}

TEST_F(CSkinDialogTest, OnlyTheKeyMappingWindowHonoursTheTextFormat)
{
    // A label 260 pixels wide with a short caption and text format 0; KeyMapSettings puts it at
    // the left, while the other styles centre it around x 150.
    SkinButton left = SkinButton::label(16, {20, 100, 280, 130}, u"左", u"Hi");
    left.textFormat = 0;
    for (const auto& [window, alignedLeft] :
         {std::pair{SkinWindow::KeyMapSettings, true}, std::pair{SkinWindow::Progress, false}}) {
        auto w = open({left}, window);
        const QImage image = grabbed(*w);
        // Left-aligned ink lands in x 20..59; centred ink lands in x 140..159.
        EXPECT_EQ(textPixels(image, {20, 100, 40, 30}) > 0, alignedLeft) << static_cast<int>(window);
        EXPECT_EQ(textPixels(image, {140, 100, 20, 30}) > 0, !alignedLeft);
    }
}

TEST_F(CSkinDialogTest, KeyLightFramesAreTwoPixelBandsAndPureRedAvoidsTheMultiKeyWindowsKey)
{
    // Key 1 is lit red over x 40..79 and y 40..69; key 2 is lit black over x 100..139.
    SkinButton red = SkinButton::button(100, {40, 40, 80, 70});
    red.keyIndex = 1;
    SkinButton black = SkinButton::button(101, {100, 40, 140, 70});
    black.keyIndex = 2;
    const std::pair<SkinWindow, QColor> cases[] = {{SkinWindow::BkLightMultiSelect, QColor(255, 1, 0)},
                                                   {SkinWindow::BkLightSettings, QColor(255, 0, 0)}};
    for (const auto& [window, drawnRed] : cases) {
        auto w = open({red, black}, window);
        // The colours are set after the window opened; grabbed paints again, and the frames take
        // them from keyLightColour.
        w->lights = {{1, RGB(255, 0, 0)}, {2, RGB(0, 0, 0)}};
        const QImage image = grabbed(*w);
        // The frame covers the two pixels outside each edge of the record: x 38..39 and 80..81, y
        // 38..39 and 70..71.
        for (QPoint p :
             {QPoint(38, 38), QPoint(39, 55), QPoint(81, 71), QPoint(60, 38), QPoint(60, 71), QPoint(80, 40)})
            EXPECT_EQ(image.pixelColor(p), drawnRed) << static_cast<int>(window) << " at " << p.x() << "," << p.y();
        // One pixel further out, at x 37 or 82 and y 37 or 72, there is no frame.
        for (QPoint p : {QPoint(37, 37), QPoint(82, 72), QPoint(60, 37), QPoint(60, 72)})
            EXPECT_NE(image.pixelColor(p), drawnRed) << p.x() << "," << p.y();
        EXPECT_EQ(image.pixelColor(98, 55), QColor(0, 0, 0));  // black keys get black frames
        EXPECT_EQ(image.pixelColor(141, 55), QColor(0, 0, 0));
    }
    // The Progress style draws no key frames, so just outside key 1 the face stays plain.
    auto noFrames = open({red}, SkinWindow::Progress);
    EXPECT_EQ(grabbed(*noFrames).pixelColor(38, 38), kFace);
}

// --- child text controls ------------------------------------------------------------------------

TEST_F(CSkinDialogTest, NamedTextControlsAreOrangeOnDark)
{
    struct Case {
        SkinWindow window;
        int id;
        bool coloured;
    };
    // Whether a text control is coloured depends on both the style and the control's id: the same
    // id 1002 is coloured in FirmwareUpdate but not in MainWindow, and 1001 is not coloured in
    // Progress.
    const Case cases[] = {
        {SkinWindow::MainWindow, 1001, true},      {SkinWindow::MainWindow, 1002, false},
        {SkinWindow::FirmwareUpdate, 1001, true},  {SkinWindow::FirmwareUpdate, 1002, true},
        {SkinWindow::KeyMapSettings, 1003, true},  {SkinWindow::KeyMapSettings, 1005, true},
        {SkinWindow::KeyMapSettings, 1004, false}, {SkinWindow::Progress, 1001, false},
    };
    for (const Case& c : cases) {
        TestWindow w(SkinStyle::of(c.window), language, {});
        // The control is parented to the window, so it is deleted together with it at the end of
        // the loop body.
        auto* edit = new QLineEdit(&w);
        // The colour before adopting it, so an uncoloured control can be checked as left alone.
        const QColor defaultText = edit->palette().color(QPalette::Text);
        w.adoptTextControl(c.id, edit);
        // Adopting the control also names it after its id as a decimal string.
        EXPECT_EQ(w.findChild<QLineEdit*>(QString::number(c.id)), edit);
        const QColor text = edit->palette().color(QPalette::Text);
        const QColor base = edit->palette().color(QPalette::Base);
        if (c.coloured) {
            EXPECT_EQ(text, QColor(255, 111, 0)) << c.id;
            EXPECT_EQ(base, QColor(20, 20, 20));
        } else {
            EXPECT_EQ(text, defaultText) << c.id;
        }
    }
}
