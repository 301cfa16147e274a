// What assistive technology (a screen reader, through AT-SPI on Linux) is told about the window's
// own widgets, beyond what Qt tells of its standard ones: the sliders and value editors report
// the value and range that the editor shows (7,21 from 2,00 to 12,00, not the slider's hundredths),
// the menu entries are page tabs with the open one selected, the pages are named panes, the
// results lists read-only lists whose lines are hidden with their page, the diagram a picture
// with a text alternative.
//
// The interfaces come from a factory that Qt asks before its own. Widgets that are plain QWidgets
// (the pages, the menu column) are marked with what they are; the mark replaces an interface
// that Qt made before it, so the order of building does not matter.
#pragma once

#include <QString>
#include <string>

class QWidget;

namespace vorn::ui {

// Installs the factory; more calls do nothing.
void installAccessibleInterfaces();

// A page of the page control, named as its menu entry.
void markAsPage(QWidget& page, const QString& name);
// The column of menu entries: a list of page tabs.
void markAsPageTabs(QWidget& column, const QString& name);
// A notice that a screen reader speaks when it is shown: its name is the text.
void markAsNotice(QWidget& widget);
// A picture with a text alternative: its name, and a description of what it shows.
void markAsPicture(QWidget& widget, const QString& name, const QString& description);

// Tells assistive technology that the menu entries' selection may have changed: a page opened.
void tellOpenPage(QWidget& window);

// A widget that takes the keyboard focus only to be read (the results lists, the diagram): while
// it holds the window's focus, the form's focus rests on no control, as it does on the window.
void makeReadingStop(QWidget& widget);
bool isReadingStop(const QWidget& widget);

// A menu caption as a name to be read: ".: Saída" is read "Saída".
QString pageName(const std::string& menuCaption);

}  // namespace vorn::ui
