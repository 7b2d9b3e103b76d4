#pragma once

class QWidget;

// Keeps the plan (the label the fixture items lie on) out of sight while
// its items are made, shown, hidden, moved, repainted or deleted in bulk,
// and shows it again, if it was shown, when it goes: the plan is then
// painted once, as a whole.
//
// Qt keeps the events posted to every object of a thread in one queue,
// where delivered events keep their place until the event loop next runs.
// An item shown or hidden on a plan in sight posts a layout request to the
// plan, which Qt merges with the one waiting by looking through the queue
// from its start; an item with an event of its own waiting (its polish
// request when new, a repaint once shown) is looked up the same way each
// time it is shown, hidden or deleted. Over thousands of items in one go
// that is time quadratic in the items: a plan of 16,000 fixtures took half
// a minute to open. Items marked for repainting one by one on a plan in
// sight are worse still: Qt works out, for each of them, which of the other
// items lie over it, and paints a region of as many pieces as there are
// items (selecting 2,000 fixtures took over ten seconds). Out of sight,
// items change alone; and the events waiting for items are delivered
// first, which only polishes them and marks what to paint.
class planOutOfSight {
public:
    // At once: out of sight from here. On demand: only from take() on, so
    // that work that turns out to change no item's place or visibility (a
    // scroll step, a second relayout) leaves the plan in sight: hiding and
    // showing the plan sends every item a hide and a show event, many times
    // the cost of the work itself.
    enum when { atOnce, onDemand };
    explicit planOutOfSight(QWidget* plan, when from = atOnce);
    ~planOutOfSight();
    planOutOfSight(const planOutOfSight&) = delete;
    planOutOfSight& operator=(const planOutOfSight&) = delete;

    // Takes the plan out of sight, if it is not yet; call it before an item
    // is shown, hidden, moved, resized or given a new picture.
    void take();

    // Delivers the polish requests and repaints waiting for widgets.
    static void deliverWaitingEvents();

private:
    QWidget* plan;
    bool isTaken = false;
    bool wasShown = false;
};
