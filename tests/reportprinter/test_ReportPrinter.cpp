// The report output on a print document: lines one below the other from where the
// document stands, new pages when a page is full or the text ejects it, the fixed-pitch
// font fitted to the page width, and the end of the document.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <algorithm>
#include <string>

#include "PageImageDocument.h"
#include "app/ReportPrinter.h"

namespace vesk::test {
namespace {

// Ink rows of a page inside [top, bottom).
bool InkBetween(const PageImageDocument& doc, std::size_t page, int top, int bottom) {
    for (int y : doc.InkRows(page))
        if (y >= top && y < bottom) return true;
    return false;
}

TEST(ReportPrinterTest, LinesGoBelowWhatIsAlreadyOnThePage) {
    PageImageDocument doc(1275, 900);
    ReportPrinterOutput out(doc);
    out.Open();
    doc.SetCurrentY(100);  // a hardcopy ended here
    out.WriteLn("     first line");
    out.WriteLn();
    out.WriteLn("     third line");
    const int h = out.LineHeight();
    ASSERT_GT(h, 10);
    EXPECT_EQ(doc.CurrentY(), 100 + 3 * h);
    const std::vector<int> ink = doc.InkRows(0);
    ASSERT_FALSE(ink.empty());
    EXPECT_GE(ink.front(), 100);
    EXPECT_LT(ink.back(), 100 + 3 * h);
    EXPECT_TRUE(InkBetween(doc, 0, 100, 100 + h));
    EXPECT_FALSE(InkBetween(doc, 0, 100 + h, 100 + 2 * h));  // the empty line
    EXPECT_TRUE(InkBetween(doc, 0, 100 + 2 * h, 100 + 3 * h));
}

TEST(ReportPrinterTest, FullPageContinuesAtTheTopOfTheNext) {
    PageImageDocument doc(1275, 300);
    ReportPrinterOutput out(doc);
    out.Open();
    const int h = out.LineHeight();
    const int perPage = 300 / h;
    for (int i = 0; i < perPage + 2; ++i) out.WriteLn("     line " + std::to_string(i));
    ASSERT_EQ(doc.pages().size(), 2u);
    EXPECT_EQ(doc.CurrentY(), 2 * h);
    EXPECT_TRUE(InkBetween(doc, 1, 0, h));
    EXPECT_TRUE(InkBetween(doc, 1, h, 2 * h));
    EXPECT_FALSE(InkBetween(doc, 1, 2 * h, 300));
    EXPECT_LT(doc.InkRows(0).back(), perPage * h);  // nothing cut at the page bottom
}

TEST(ReportPrinterTest, EscapeFormFeedEjectsThePage) {
    PageImageDocument doc(1275, 900);
    ReportPrinterOutput out(doc);
    out.Open();
    out.WriteLn("     report");
    out.Write("\x1B\x0C");
    out.WriteLn();
    out.Write("      1.000-03 -2.000-03 ");
    const int h = out.LineHeight();
    out.Close();
    ASSERT_EQ(doc.pages().size(), 2u);
    EXPECT_TRUE(InkBetween(doc, 0, 0, h));
    // Page 2: the line end after the form feed leaves its first line empty; the unended
    // listing is printed when the output closes.
    EXPECT_FALSE(InkBetween(doc, 1, 0, h));
    EXPECT_TRUE(InkBetween(doc, 1, h, 2 * h));
    EXPECT_TRUE(doc.finished());
}

TEST(ReportPrinterTest, CloseEndsTheDocumentAndTheNextWriteBeginsANewOne) {
    PageImageDocument doc(1275, 900);
    ReportPrinterOutput out(doc);
    out.WriteLn("     one");  // opens the document itself
    EXPECT_TRUE(doc.IsOpen());
    out.Close();
    EXPECT_TRUE(doc.finished());
    EXPECT_FALSE(doc.IsOpen());
    out.WriteLn("     two");
    EXPECT_EQ(doc.begun(), 2);
    EXPECT_TRUE(InkBetween(doc, 0, 0, out.LineHeight()));
}

TEST(ReportPrinterTest, ReportContinuesOnADocumentAHardcopyBegan) {
    PageImageDocument doc(1275, 900);
    doc.Open();
    doc.SetCurrentY(200);
    ReportPrinterOutput out(doc);  // not opened through the output
    out.WriteLn("     below the hardcopy");
    EXPECT_GT(out.LineHeight(), 0);
    EXPECT_GE(doc.InkRows(0).front(), 200);
}

TEST(ReportPrinterTest, FontIsFixedPitchAndShrinksToFitANarrowPage) {
    for (int width : {1275, 400}) {
        PageImageDocument doc(width, 900);
        ReportPrinterOutput out(doc);
        out.Open();
        out.WriteLn(std::string(85, 'M'));
        const QImage& page = doc.pages().front();
        int right = 0;
        for (int y = 0; y < out.LineHeight(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if ((page.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) right = std::max(right, x);
        EXPECT_GT(right, width / 2) << width;  // the line uses the width
        EXPECT_LT(right, width) << width;      // and fits it
        // Columns line up: "iiii" and "MMMM" are equally wide in a fixed-pitch font.
        QFont font = doc.Painter().font();
        EXPECT_TRUE(QFontInfo(font).fixedPitch()) << font.family().toStdString();
    }
}

}  // namespace
}  // namespace vesk::test
