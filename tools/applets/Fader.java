// A surface whose colour goes back and forth between two colours.
// Parameters: from and to (RRGGBB), steps (10 to 500), text.

import java.applet.Applet;
import java.awt.Color;
import java.awt.Font;
import java.awt.FontMetrics;
import java.awt.Graphics;

public class Fader extends Applet implements Runnable {
    private Color from;
    private Color to;
    private int steps;
    private String text;
    private int step;
    private int direction = 1;
    private volatile Thread runner;

    public void init() {
        from = Ticker.colour(getParameter("from"), Color.white);
        to = Ticker.colour(getParameter("to"), Color.blue);
        steps = Ticker.number(getParameter("steps"), 100, 10, 500);
        text = getParameter("text");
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
            step += direction;
            if (step <= 0 || step >= steps)
                direction = -direction;
            repaint();
            try {
                Thread.sleep(30);
            } catch (InterruptedException e) {
                return;
            }
        }
    }

    static int mix(int a, int b, int i, int n) {
        return a + (b - a) * i / n;
    }

    public void update(Graphics g) {
        paint(g);
    }

    public void paint(Graphics g) {
        int w = getSize().width, h = getSize().height;
        Color c = new Color(mix(from.getRed(), to.getRed(), step, steps), mix(from.getGreen(), to.getGreen(), step, steps),
                            mix(from.getBlue(), to.getBlue(), step, steps));
        g.setColor(c);
        g.fillRect(0, 0, w, h);
        if (text != null) {
            g.setFont(new Font("Serif", Font.BOLD, Math.max(10, h / 3)));
            FontMetrics m = g.getFontMetrics();
            g.setColor(new Color(255 - c.getRed(), 255 - c.getGreen(), 255 - c.getBlue()));
            g.drawString(text, (w - m.stringWidth(text)) / 2, (h + m.getAscent() - m.getDescent()) / 2);
        }
    }
}
