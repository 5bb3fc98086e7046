// The baseline of the start-up benchmark: a bare Qt Widgets main window with one label.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setCentralWidget(new QLabel(QStringLiteral("Kestrava")));
  window.resize(580, 500);
  window.show();
  return QApplication::exec();
}
