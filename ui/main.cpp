// The program's entry: the application object, the main window (shown at once, centred),
// the two information windows (hidden), then the event loop until the main window closes.
// The command line is not read: the application object is given the program's name only.

#include <QApplication>

#include "NameOnlyArguments.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"

int main(int argc, char** argv)
{
    vortane::NameOnlyArguments arguments(argc, argv);
    QApplication application(arguments.Count(), arguments.Values());
    // Lets desktops (Wayland in particular) match the window to its installed menu entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.vortane.Vortane"));

    vortane::TForm1 form1;
    vortane::Form1 = &form1;
    form1.ShowCentred();

    vortane::TAboutBox aboutBox;
    vortane::AboutBox = &aboutBox;
    vortane::TAboutBox1 aboutBox1;
    vortane::AboutBox1 = &aboutBox1;

    return application.exec();
}
