#pragma once

class QWidget;

// Keeps the plan (the label the fixture items lie on) out of sight while
// its items are made, shown, hidden, moved or deleted in bulk, and shows it
// again, if it was shown, when it goes.
//
// Qt keeps the events posted to every object of a thread in one queue,
// where delivered events keep their place until the event loop next runs.
// An item shown or hidden on a plan in sight posts a layout request to the
// plan, which Qt merges with the one waiting by looking through the queue
// from its start; an item with an event of its own waiting (its polish
// request when new, a repaint once shown) is looked up the same way each
// time it is shown, hidden or deleted. Over thousands of items in one go
// that is time quadratic in the items: a plan of 16,000 fixtures took half
// a minute to open. Out of sight, items change alone; and the events
// waiting for items are delivered first, which only polishes them and
// marks what to paint.
class planOutOfSight {
public:
    explicit planOutOfSight(QWidget* plan);
    ~planOutOfSight();
    planOutOfSight(const planOutOfSight&) = delete;
    planOutOfSight& operator=(const planOutOfSight&) = delete;

    // Delivers the polish requests and repaints waiting for widgets.
    static void deliverWaitingEvents();

private:
    QWidget* plan;
    bool wasShown;
};
