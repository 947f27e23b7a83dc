#include "remote/myFICSDialog.h"

MyFICSDialog::MyFICSDialog(QWidget* parent) : QDialog(parent) { setWindowTitle("FICS"); }

void MyFICSDialog::refresh() {}

LoginToServer::LoginToServer(QWidget* parent) : QDialog(parent) {}
