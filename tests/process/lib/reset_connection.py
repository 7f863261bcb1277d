#!/usr/bin/python3
# Usage: reset_connection.py RESULT BOOK COMMAND...: runs COMMAND with standard input a TCP connection
# from a local server that sends BOOK's bytes, waits half a second (the command reads them and
# waits for more), then resets the connection (RST: SO_LINGER with no time). The command's output
# streams are this script's; writes its exit status as a shell gives it to RESULT.
import socket
import struct
import subprocess
import sys
import time

result, book, command = sys.argv[1], sys.argv[2], sys.argv[3:]
server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
server.bind(("127.0.0.1", 0))
server.listen(1)
client = socket.create_connection(server.getsockname())
sender, _ = server.accept()
child = subprocess.Popen(command, stdin=client)
client.close()
with open(book, "rb") as text:
    sender.sendall(text.read())
time.sleep(0.5)
sender.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
sender.close()
status = child.wait()
with open(result, "w") as out:
    out.write(f"{128 - status if status < 0 else status}\n")
