// The simulation page's "Replace all with ..." on a megabyte of text, the
// whole command as the user runs it (the old text kept as the last
// version, the replacement, the highlighting), the median of five runs;
// then a full highlighting of the megabyte and two keys typed into it.
#include <QElapsedTimer>
#include <QTextCursor>
#include <algorithm>
#include <random>

#include "sorvel_window.h"

using namespace sorvel;

class SorvelReplaceBenchmark : public QObject {
  Q_OBJECT

 private slots:
  void ReplaceOnAMegabyte() {
    Window w;
    w.form->SetAlphabet({"a", "b", "c"});
    w.form->SetExpression("ab+ca*");
    w.form->ShowPage(TMainForm::kSimulationPage);
    std::mt19937 random(1);
    QString text;
    text.reserve(1 << 20);
    for (int i = 0; i < (1 << 20); ++i) text += i % 64 == 63 ? QChar('\n') : QChar("abc "[random() % 4]);
    std::vector<qint64> times;
    for (int run = 0; run < 5; ++run) {
      w.form->SimulationEdit()->setPlainText(text);
      w.form->Highlight();  // as the page shows it
      w.question.answers.push_back("Z");
      QElapsedTimer timer;
      timer.start();
      w.form->ReplaceAllClick();
      times.push_back(timer.elapsed());
    }
    QVERIFY(!w.form->SimulationEdit()->toPlainText().contains("ab"));
    std::sort(times.begin(), times.end());
    qInfo("replace on 1 MB: median %lld ms", static_cast<long long>(times[2]));
    QElapsedTimer timer;
    timer.start();
    w.form->BackToLastVersionClick();
    w.form->Highlight();
    qInfo("highlighting 1 MB with its matches: %lld ms", static_cast<long long>(timer.elapsed()));
    // a key typed into the megabyte matches its own paragraph again, not the whole text
    QTextEdit* edit = w.form->SimulationEdit();
    edit->setFocus();
    edit->moveCursor(QTextCursor::End);
    timer.restart();
    QTest::keyClick(edit, Qt::Key_A);
    QTest::keyClick(edit, Qt::Key_B);
    qint64 typing = timer.elapsed();
    qInfo("two keys typed into 1 MB: %lld ms", static_cast<long long>(typing));
    QVERIFY2(typing < 1000, QByteArray::number(typing).constData());
    QVERIFY(Marks(edit).substr(Marks(edit).size() - 2) == "##");
    QVERIFY2(times[2] < 1000, QByteArray::number(times[2]).constData());
  }
};

QTEST_MAIN(SorvelReplaceBenchmark)
#include "replace_benchmark_test.moc"
