// A line of text that runs from right to left.
// Parameters: text, speed (pixels per step, 1 to 20), bgcolor and fgcolor (RRGGBB).

import java.applet.Applet;
import java.awt.Color;
import java.awt.Font;
import java.awt.FontMetrics;
import java.awt.Graphics;
import java.awt.Image;

public class Ticker extends Applet implements Runnable {
    private String text;
    private int speed;
    private Color back;
    private Color fore;
    private int offset;
    private volatile Thread runner;
    private Image buffer;

    static Color colour(String value, Color fallback) {
        if (value == null)
            return fallback;
        try {
            return new Color(Integer.parseInt(value.startsWith("#") ? value.substring(1) : value, 16));
        } catch (NumberFormatException e) {
            return fallback;
        }
    }

    static int number(String value, int fallback, int low, int high) {
        try {
            return Math.max(low, Math.min(high, Integer.parseInt(value.trim())));
        } catch (RuntimeException e) {
            return fallback;
        }
    }

    public void init() {
        text = getParameter("text");
        if (text == null)
            text = "Tavrion";
        speed = number(getParameter("speed"), 2, 1, 20);
        back = colour(getParameter("bgcolor"), Color.white);
        fore = colour(getParameter("fgcolor"), Color.black);
        offset = getSize().width;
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
            offset -= speed;
            repaint();
            try {
                Thread.sleep(40);
            } catch (InterruptedException e) {
                return;
            }
        }
    }

    public void update(Graphics g) {
        paint(g);
    }

    public void paint(Graphics g) {
        int w = getSize().width, h = getSize().height;
        if (buffer == null || buffer.getWidth(this) != w || buffer.getHeight(this) != h)
            buffer = createImage(w, h);
        Graphics b = buffer.getGraphics();
        b.setColor(back);
        b.fillRect(0, 0, w, h);
        b.setFont(new Font("SansSerif", Font.BOLD, Math.max(10, h * 2 / 3)));
        FontMetrics m = b.getFontMetrics();
        if (offset < -m.stringWidth(text))
            offset = w;
        b.setColor(fore);
        b.drawString(text, offset, (h + m.getAscent() - m.getDescent()) / 2);
        b.dispose();
        g.drawImage(buffer, 0, 0, this);
    }
}
