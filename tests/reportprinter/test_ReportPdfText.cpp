// experiment
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <fstream>

#include "ReportFixture.h"
#include "app/ReportPrinter.h"

namespace vesk::test {
namespace {

TEST(ReportPdfText, Experiment) {
    QTemporaryDir dir;
    dir.setAutoRemove(false);
    const std::string path = QDir(dir.path()).filePath("report.pdf").toStdString();
    PrinterDocumentOptions options;
    options.pdfPath = path;
    PrinterDocument pdf(options);
    ReportPrinterOutput out(pdf);
    out.Open();
    ReportInput input = RunInput(ModelKind::N, 4);
    input.printing = true;
    input.margin = "     ";
    PrintFitReport(out, input);
    out.Close();
    StringOutput text;
    PrintFitReport(text, input);
    std::ofstream(QDir(dir.path()).filePath("report.txt").toStdString(), std::ios::binary) << text.text();
    std::printf("%s\n", path.c_str());
}

}  // namespace
}  // namespace vesk::test
