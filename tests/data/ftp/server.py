"""The FTP server of the tests: pyftpdlib serving one folder to one user with write rights.

With --drop-after N the first upload breaks off after N bytes: the server keeps what arrived
and closes the connection, as a server that goes away mid-file does. Later uploads go through.
"""
import argparse

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import DTPHandler, FTPHandler
from pyftpdlib.servers import FTPServer


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--root", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--drop-after", type=int, default=0)
    options = parser.parse_args()

    class Dropping(DTPHandler):
        dropped = False

        def handle_read(self):
            if Dropping.dropped or not options.drop_after or self.receive is False:
                return DTPHandler.handle_read(self)
            chunk = self.recv(max(1, min(self.ac_in_buffer_size, options.drop_after - self.tot_bytes_received)))
            if chunk:
                self.tot_bytes_received += len(chunk)
                self.file_obj.write(chunk)
            if not chunk or self.tot_bytes_received >= options.drop_after:
                Dropping.dropped = True
                self.file_obj.flush()
                self.cmd_channel.close()

        handle_read_event = handle_read  # the loop calls this name

    authorizer = DummyAuthorizer()
    authorizer.add_user(options.user, options.password, options.root, perm="elradfmwMT")
    handler = FTPHandler
    handler.authorizer = authorizer
    handler.dtp_handler = Dropping
    handler.banner = "gleanwell test ftp"
    handler.auth_failed_timeout = 0  # a wrong password is answered at once
    server = FTPServer(("127.0.0.1", options.port), handler)
    server.serve_forever()


if __name__ == "__main__":
    main()
