// A digital clock of the visitor's time.
// Parameters: seconds (yes or no), bgcolor and fgcolor (RRGGBB).

import java.applet.Applet;
import java.awt.Color;
import java.awt.Font;
import java.awt.FontMetrics;
import java.awt.Graphics;
import java.util.Calendar;

public class Clock extends Applet implements Runnable {
    private boolean seconds;
    private Color back;
    private Color fore;
    private volatile Thread runner;

    public void init() {
        seconds = !"no".equalsIgnoreCase(getParameter("seconds"));
        back = Ticker.colour(getParameter("bgcolor"), Color.black);
        fore = Ticker.colour(getParameter("fgcolor"), Color.green);
    }

    public void start() {
        runner = new Thread(this);
        runner.start();
    }

    public void stop() {
        runner = null;
    }

    public void run() {
        Thread me = Thread.currentThread();
        while (runner == me) {
            repaint();
            try {
                Thread.sleep(500);
            } catch (InterruptedException e) {
                return;
            }
        }
    }

    static String two(int n) {
        return n < 10 ? "0" + n : String.valueOf(n);
    }

    public void paint(Graphics g) {
        int w = getSize().width, h = getSize().height;
        Calendar now = Calendar.getInstance();
        String time = two(now.get(Calendar.HOUR_OF_DAY)) + ":" + two(now.get(Calendar.MINUTE));
        if (seconds)
            time += ":" + two(now.get(Calendar.SECOND));
        g.setColor(back);
        g.fillRect(0, 0, w, h);
        g.setFont(new Font("Monospaced", Font.BOLD, Math.max(10, h * 2 / 3)));
        FontMetrics m = g.getFontMetrics();
        g.setColor(fore);
        g.drawString(time, (w - m.stringWidth(time)) / 2, (h + m.getAscent() - m.getDescent()) / 2);
    }
}
