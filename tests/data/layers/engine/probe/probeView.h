#include <QImage>
#include <QString>
#include <QWidget>
#include <QtWidgets/QLabel>
