import java.nio.file.*;

public class Test {
  public static void main(String[] args) throws Exception {
    String text = new String(Files.readAllBytes(Paths.get(args[0])), "UTF-8");
    Files.write(Paths.get(args[1]), ("Java read: " + text.toUpperCase()).getBytes("UTF-8"));
    System.out.println("wrote " + args[1]);
  }
}
