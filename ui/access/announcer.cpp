#include "announcer.h"

#include <QAccessible>
#include <QApplication>
#include <QWidget>
#include <algorithm>

#include "accessibility.h"
#include "slots.h"

namespace vorn::ui {

namespace {

// How long typing pauses before its result is told, in milliseconds: longer than the gap between
// two keys of a number typed, short enough to follow at once.
constexpr int kTypingPauseMs = 700;

}  // namespace

Announcer::Announcer(QWidget& window, QWidget& statusBar, vorn::MainForm& main, QObject& owner)
    : QObject(&owner), window_(window), notice_(new QWidget(&statusBar)), form_(main.form) {
    typingPause_.setSingleShot(true);
    typingPause_.setInterval(kTypingPauseMs);
    connect(&typingPause_, &QTimer::timeout, this, [this] { tell(); });
    notice_->setObjectName(QStringLiteral("ntcResultados"));
    notice_->setGeometry(0, 0, 1, 1);  // draws nothing, takes no room
    notice_->hide();                    // until there is something to tell
    markAsNotice(*notice_);
    vorn::Form& form = main.form;
    watch(form.lblTitulo1(), false);
    watch(form.lblTitulo2(), true);
    for (int s = 0; s < vorn::kStreamCount; ++s) {
        const auto stream = static_cast<vorn::Stream>(s);
        for (const auto& slot : vorn::slotsOf(stream)) watch(form.slot(slot.code).zLabel, false);
        watch(form.qualityLabel(stream), false);
    }
    subscriptions_.push_back(main.periods.grdPeriodos.addObserver([this] { periodsChanged_ = true; }));
}

Announcer::~Announcer() { delete notice_; }

void Announcer::watch(vorn::Label& label, bool onlyWithThePeriods) {
    told_[&label] = textOf(label);
    subscriptions_.push_back(
        label.addObserver([this, &label, onlyWithThePeriods] { changed(label, onlyWithThePeriods); }));
}

QString Announcer::textOf(const vorn::Label& label) { return QString::fromStdString(label.caption()).simplified(); }

void Announcer::changed(const vorn::Label& label, bool onlyWithThePeriods) {
    // Nobody listens: the texts are only followed.
    if (!QAccessible::isActive()) {
        told_[&label] = textOf(label);
        return;
    }
    auto& list = onlyWithThePeriods ? waiting_ : pending_;
    if (std::find(list.begin(), list.end(), &label) == list.end()) list.push_back(&label);
    const auto* typed = dynamic_cast<const vorn::ValueEditor*>(form_.focus().holder());
    if (typed && typed->holdsTypedText()) {
        typingPause_.start();  // again from now
        return;
    }
    if (noticeQueued_) return;
    noticeQueued_ = true;
    QMetaObject::invokeMethod(this, [this] { tell(); }, Qt::QueuedConnection);
}

void Announcer::tell() {
    noticeQueued_ = false;
    typingPause_.stop();
    if (periodsChanged_) pending_.insert(pending_.end(), waiting_.begin(), waiting_.end());
    waiting_.clear();
    periodsChanged_ = false;
    // A label that ends where it was told last (a caption set again, or only its colour) is not
    // told again.
    QStringList texts;
    for (const vorn::Label* label : pending_) {
        QString text = textOf(*label);
        if (text == told_[label]) continue;
        told_[label] = text;
        texts << std::move(text);
    }
    pending_.clear();
    if (texts.isEmpty() || !notice_) return;
    QStringList parts;
    if (QWidget* focused = QApplication::focusWidget(); focused && focused->window() == &window_)
        if (QAccessibleInterface* focus = QAccessible::queryAccessibleInterface(focused))
            if (const QString value = focus->text(QAccessible::Value); !value.isEmpty()) parts << value;
    parts << texts;
    for (QString& part : parts)
        if (!part.endsWith('.')) part += '.';
    // Shown anew, so that a screen reader speaks it even where the text is the same as before.
    notice_->hide();
    notice_->setAccessibleName(parts.join(' '));
    notice_->show();
}

}  // namespace vorn::ui
