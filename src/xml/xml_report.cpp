/*
 * Turns a parsed tree's validity into what the user is told. When the root is not valid,
 * reportXmlErrors goes through xmlErrorsReason, which writes the whole tree to "xml_report.log"
 * with writeXmlReport and words the outcome with xmlErrorsText, then shows that text as a warning.
 * An empty reason is the only sign of a valid root. reportTooMany and entriesLimit word the
 * refusal of a document that holds too many entries.
 */
#include "xml/xml_report.h"

#include "seams/dialog_seam.h"
#include "seams/regular_file.h"
#include "xml/xml_node.h"
#include "xml/xml_writer.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

fileWrite writeXmlReport(const xml_node& root)
{
    // The report replaces an earlier one only whole, and never a device, a
    // pipe or a folder of that name, nor one that a link of that name leads to.
    return writeFileWhole(QStringLiteral("xml_report.log"), [&root](QIODevice& device) {
        QTextStream out(&device);
        out << xml_node(root, -1);
        out.flush();
        // A failed stream write answers false, so the report is not counted as written.
        return out.status() == QTextStream::Ok;
    });
}

QString xmlReportPath()
{
    // The same relative name that writeXmlReport uses, resolved against the current directory.
    return QFileInfo(QStringLiteral("xml_report.log")).absoluteFilePath();
}

QString xmlErrorsText(const QString& fileName, const fileWrite& report)
{
    if (report.whole())
        return QCoreApplication::translate("xml_report", "Errors parsing file\n\"%1\" occured!\nRefer to \"xml_report.log\".")
            .arg(fileName);
    // With no whole report, the text names the full path and the write's reason.
    return QCoreApplication::translate("xml_report",
                                       "Errors parsing file\n\"%1\" occured!\nTheir report could not be written "
                                       "to\n%2\n%3")
        .arg(fileName, xmlReportPath(), report.reason);
}

QString xmlErrorsReason(const xml_node& root, const QString& fileName)
{
    // A valid root writes nothing, so an earlier report stays as it was.
    if (root.isValid())
        return QString();
    return xmlErrorsText(fileName, writeXmlReport(root));
}

bool reportXmlErrors(const xml_node& root, const QString& fileName, QWidget* parent)
{
    const QString why = xmlErrorsReason(root, fileName);
    if (why.isEmpty())
        return true;
    showMessage(QMessageBox::Warning, parent, QCoreApplication::translate("xml_report", "Errors occured!"), why);
    return false;
}

void reportTooMany(const QString& fileName, const QString& limit, QWidget* parent)
{
    showMessage(QMessageBox::Warning, parent, QCoreApplication::translate("xml_report", "Invalid file!"),
                QCoreApplication::translate("xml_report", "File too big!\n%1\nThe limit is %2.")
                    .arg(fileName, limit));
}

QString entriesLimit()
{
    return QCoreApplication::translate("xml_report", "%1 entries (tags and attributes)").arg(xmlEntryLimit());
}
